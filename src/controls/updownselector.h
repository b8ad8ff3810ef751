// A pair of arrow buttons that steps a number within limits and writes it into an edit. Not a
// QSpinBox: that draws its arrows inside its own edit and steps on the wheel, where the size
// field is a separate read-only edit with a narrower pair of buttons beside it, deaf to the wheel.
#pragma once

#include <QWidget>

class QAbstractButton;
class QAccessibleInterface;
class QLineEdit;

namespace lampiro {

class UpDownSelector : public QWidget {
    Q_OBJECT
public:
    explicit UpDownSelector(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    void setSingleStep(int step);
    // Takes value, limited to the range, and shows it in the edit.
    void setValue(int value);
    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int singleStep() const { return singleStep_; }

    // The edit shows the value as text; while it has the focus its Up and Down keys step
    // the selector. The mouse wheel does nothing.
    // Assistive technology meets the edit as a spin button, named by the label whose buddy it
    // is, if nothing described the edit before: give the selector a new edit before changing it.
    void setLineEdit(QLineEdit *edit);
    QLineEdit *lineEdit() const { return lineEdit_; }

    // One step up (+1) or down (-1); a step past a limit changes nothing.
    void step(int direction);

    // The arrow buttons, for whoever drives the selector with the mouse from outside.
    QAbstractButton *upArrow() const { return up_; }
    QAbstractButton *downArrow() const { return down_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrowPressed(QAbstractButton *arrow, int direction);
    void showValue();

    QAbstractButton *up_ = nullptr;
    QAbstractButton *down_ = nullptr;
    QLineEdit *lineEdit_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int singleStep_ = 1;
    int value_ = 0;
};

// A selector's edit as a spin button, for assistive technology.
QAccessibleInterface *selectorEditAccessibleFactory(const QString &className, QObject *object);

}  // namespace lampiro
