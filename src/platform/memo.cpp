// The rules memo.
#include "memo.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QtMath>

#include <memory>

namespace lampiro {

namespace {

// Qt 6.4's text control reads the first entry of the source's format list without looking:
// on X, a paste while nobody owns the selection or the clipboard hands it a source without
// formats, and the program crashes. Such a source inserts nothing here; every other paste
// goes on as Qt does it.
class GuardedEditor : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return !holdsNothing(source) && QPlainTextEdit::canInsertFromMimeData(source);
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        if (!holdsNothing(source))
            QPlainTextEdit::insertFromMimeData(source);
    }

private:
    static bool holdsNothing(const QMimeData *source) { return !source || source->formats().isEmpty(); }
};

// The editor's document keeps this margin around its text.
constexpr qreal documentMargin = 4;

}  // namespace

Memo::Memo(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::IBeamCursor);  // as over the editor, before it is there
    setAcceptDrops(true);
}

void Memo::setPlainText(const QString &text)
{
    if (editor_) {
        editor_->setPlainText(text);
    } else {
        text_ = text;
        update();
    }
}

QString Memo::toPlainText() const
{
    return editor_ ? editor_->toPlainText() : text_;
}

QPlainTextEdit *Memo::editor()
{
    if (editor_)
        return editor_;
    editor_ = new GuardedEditor(this);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setFocusPolicy(Qt::ClickFocus);  // editable, but not a tab stop
    editor_->setTabChangesFocus(true);
    editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setPlainText(text_);
    text_.clear();
    editor_->setGeometry(rect());
    // What the editor leaves unused must not come back here to be handed to it again.
    editor_->setAttribute(Qt::WA_NoMousePropagation);
    setAcceptDrops(false);
    setFocusProxy(editor_);
    editor_->show();
    return editor_;
}

bool Memo::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (editor_)
            editor_->setGeometry(rect());
        break;
    case QEvent::Enter:
        editor();
        break;
    case QEvent::FocusIn:
        editor()->setFocus(static_cast<QFocusEvent *>(event)->reason());
        return true;
    // Whatever starts on the memo before the editor covers it (or, once it does, goes on
    // reaching the memo because a button was pressed on it) belongs to the editor. The
    // editor's page fills the memo, so the memo's coordinates are the page's.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: {
        // Qt gives the focus for a press only to the widget the press was meant for.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            editor()->setFocus(Qt::MouseFocusReason);
        const std::unique_ptr<QEvent> copy(event->clone());
        QCoreApplication::sendEvent(editor()->viewport(), copy.get());
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
            || event->type() == QEvent::Drop)
            static_cast<QDropEvent *>(event)->setDropAction(static_cast<QDropEvent *>(copy.get())->dropAction());
        event->setAccepted(copy->isAccepted());
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

// As the editor draws its page: the base colour, then each line of the text laid out on its
// own, wrapped at word boundaries (or anywhere, for a word wider than the page) to the page's
// width less the document's margin on either side.
void Memo::paintEvent(QPaintEvent *event)
{
    if (editor_)
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    painter.setPen(palette().text().color());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal lineWidth = width() - 2 * documentMargin;
    qreal top = documentMargin;
    for (const QString &paragraph : text_.split(u'\n')) {
        if (top >= event->rect().bottom() + 1)
            break;
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(documentMargin, height));
            height += line.height();
            if (line.leading() < 0)
                height += qCeil(line.leading());
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(0, top));
        top += height;
    }
}

}  // namespace lampiro
