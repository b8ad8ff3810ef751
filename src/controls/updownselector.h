// A pair of arrow buttons that steps a number within limits and writes it into an edit.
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
    void setIncrement(int increment);
    // Takes value as the position, limited to the range, and shows it in the edit.
    void setPosition(int value);
    int position() const { return position_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int increment() const { return increment_; }

    // The edit shows the position as text; while it has the focus its Up and Down keys step
    // the selector. The mouse wheel does nothing.
    // Assistive technology meets the edit as a spin button, named by the label whose buddy it
    // is, if nothing described the edit before: associate a new edit before changing it.
    void setAssociate(QLineEdit *edit);
    QLineEdit *associate() const { return associate_; }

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
    void showPosition();

    QAbstractButton *up_ = nullptr;
    QAbstractButton *down_ = nullptr;
    QLineEdit *associate_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int increment_ = 1;
    int position_ = 0;
};

// A selector's edit as a spin button, for assistive technology.
QAccessibleInterface *associateAccessibleFactory(const QString &className, QObject *object);

}  // namespace lampiro
