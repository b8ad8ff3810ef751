// The up-down size selector: two arrow buttons stepping a number within limits into an edit.
#include "updownselector.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace lampiro {
namespace {

// A button that looks and behaves as a tool button showing only an arrow. The style draws it
// from the same option a tool button would fill; the tool button class itself is left out
// because its code, needed by nothing else in the game, would cost resident memory of its own.
// Hovering needs nothing here: the base button repaints as the mouse comes and goes.
class ArrowButton : public QAbstractButton {
public:
    ArrowButton(Qt::ArrowType arrow, QWidget *parent) : QAbstractButton(parent), arrow_(arrow)
    {
        setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed, QSizePolicy::ToolButton));
    }

    QSize sizeHint() const override
    {
        ensurePolished();
        const QStyleOptionToolButton option = styleOption();
        return style()->sizeFromContents(QStyle::CT_ToolButton, &option, option.iconSize, this);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        painter.drawComplexControl(QStyle::CC_ToolButton, styleOption());
    }

private:
    QStyleOptionToolButton styleOption() const
    {
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.iconSize = iconSize();
        option.arrowType = arrow_;
        if (isDown())
            option.state |= QStyle::State_Sunken;
        if (isChecked())
            option.state |= QStyle::State_On;
        if (!isChecked() && !isDown())
            option.state |= QStyle::State_Raised;
        option.subControls = QStyle::SC_ToolButton;
        // Without a menu the button is the only part the mouse can be over or press.
        const bool hovered = option.state & QStyle::State_MouseOver && testAttribute(Qt::WA_Hover);
        option.activeSubControls = hovered || isDown() ? QStyle::SC_ToolButton : QStyle::SC_None;
        // A tool button without a menu still reports its default delayed popup.
        option.features = QStyleOptionToolButton::Arrow | QStyleOptionToolButton::PopupDelay;
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.pos = pos();
        option.font = font();
        return option;
    }

    Qt::ArrowType arrow_;
};

// The edit and its arrows together are what a spin box is, and assistive technology is told
// so through the edit, which holds the focus: a spin button named by its label, with the
// selector's value, range and step, and the actions to increase and decrease it. The edit moves
// its caret on every new value and tells assistive technology so, which wants the edit's text
// to go with it.
class SpinButtonAccessible : public QAccessibleWidget,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface {
public:
    SpinButtonAccessible(QLineEdit *edit, UpDownSelector *selector)
        : QAccessibleWidget(edit, QAccessible::SpinBox), selector_(selector)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::number(selector_->value());
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            for (const QLabel *label : widget()->parentWidget()->findChildren<QLabel *>())
                if (label->buddy() == widget())
                    return label->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return selector_->value(); }
    void setCurrentValue(const QVariant &value) override { selector_->setValue(value.toInt()); }
    QVariant maximumValue() const override { return selector_->maximum(); }
    QVariant minimumValue() const override { return selector_->minimum(); }
    QVariant minimumStepSize() const override { return selector_->singleStep(); }

    // The edit is read-only and shows no selection of its own worth telling.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == increaseAction())
            selector_->step(+1);
        else if (action == decreaseAction())
            selector_->step(-1);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    UpDownSelector *selector_;
};

}  // namespace

QAccessibleInterface *selectorEditAccessibleFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto *edit = static_cast<QLineEdit *>(object);
    if (!edit->parentWidget())
        return nullptr;
    for (UpDownSelector *selector : edit->parentWidget()->findChildren<UpDownSelector *>())
        if (selector->lineEdit() == edit)
            return new SpinButtonAccessible(edit, selector);
    return nullptr;
}

UpDownSelector::UpDownSelector(QWidget *parent) : QWidget(parent)
{
    up_ = new ArrowButton(Qt::UpArrow, this);
    down_ = new ArrowButton(Qt::DownArrow, this);
    for (QAbstractButton *button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);  // not a tab stop; the edit keeps the keys
        button->setAutoRepeat(true);
        button->setIconSize(QSize(7, 7));
    }
    // A press steps at once and every auto-repeat steps again; the release adds nothing.
    up_->setAccessibleName(QStringLiteral("Spielstufe erhöhen"));
    down_->setAccessibleName(QStringLiteral("Spielstufe verringern"));
    connect(up_, &QAbstractButton::pressed, this, [this] { arrowPressed(up_, +1); });
    connect(down_, &QAbstractButton::pressed, this, [this] { arrowPressed(down_, -1); });
    setFocusPolicy(Qt::NoFocus);
}

void UpDownSelector::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

void UpDownSelector::setSingleStep(int step)
{
    singleStep_ = step;
}

void UpDownSelector::setValue(int value)
{
    value_ = std::clamp(value, minimum_, maximum_);
    showValue();
}

void UpDownSelector::setLineEdit(QLineEdit *edit)
{
    if (lineEdit_)
        lineEdit_->removeEventFilter(this);
    lineEdit_ = edit;
    if (lineEdit_)
        lineEdit_->installEventFilter(this);
    showValue();
}

void UpDownSelector::step(int direction)
{
    const long long next = static_cast<long long>(value_) + direction * singleStep_;
    if (next < minimum_ || next > maximum_)
        return;  // no wrapping: the edit's text stays, so no change is announced
    value_ = static_cast<int>(next);
    showValue();
}

void UpDownSelector::arrowPressed(QAbstractButton *arrow, int direction)
{
    // A step that opened a modal box (an error) must not repeat under it: the box takes the
    // release, so the arrow would go on stepping while held down for good.
    if (QApplication::activeModalWidget()) {
        arrow->setDown(false);
        return;
    }
    step(direction);
}

bool UpDownSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit_) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                step(key->key() == Qt::Key_Up ? +1 : -1);
                return true;
            }
        } else if (event->type() == QEvent::Wheel) {
            return true;  // the wheel never changes the size: it would end the game in play
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownSelector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDownSelector::showValue()
{
    if (!lineEdit_)
        return;
    const QString text = QString::number(value_);
    if (lineEdit_->text() == text)
        return;
    // The new value is told before the edit moves its caret to the end of a text of another
    // length: a reader says the value, then takes the caret's move for part of it. Told the
    // other way round, it would say the line at the caret first and the value again.
    QAccessibleValueChangeEvent changed(lineEdit_, value_);
    QAccessible::updateAccessibility(&changed);
    lineEdit_->setText(text);
}

}  // namespace lampiro
