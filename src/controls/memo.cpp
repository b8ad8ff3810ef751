// The rules memo.
#include "memo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMimeData>

namespace lampiro {

namespace {

// The page the text is drawn on holds no focus of its own: Qt lends it the editor's, and
// assistive technology would hear of the one focus twice.
class PageAccessible : public QAccessibleWidget {
public:
    explicit PageAccessible(QWidget *page) : QAccessibleWidget(page, QAccessible::Client) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }
};

}  // namespace

QAccessibleInterface *memoPageAccessibleFactory(const QString &, QObject *object)
{
    const auto *memo = qobject_cast<Memo *>(object->parent());
    return memo && object == memo->viewport() ? new PageAccessible(memo->viewport()) : nullptr;
}

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);  // editable, but not a tab stop
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// On X, a paste's source is the live selection of another program, and each question put to it
// is a round trip to whoever owns it now. Qt's insertion asks more than once and trusts the
// answers to agree: an owner that answers the first question and then quits (as programs do
// right after copying) leaves it reading an empty format list, which crashes Qt 6.4. So the
// text is read here in one go (a source with no owner gives none) and Qt inserts from a copy
// that cannot change under it. The memo holds plain text, so the text is all a paste needs.
void Memo::insertFromMimeData(const QMimeData *source)
{
    if (!source)
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    QMimeData copy;
    copy.setText(text);
    QPlainTextEdit::insertFromMimeData(&copy);
}

}  // namespace lampiro
