// The rules memo: an editable plain-text memo whose editor is built when the player first uses it.
#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace lampiro {

// Shows its text exactly as its editor draws it. The editor (document, cursor, selection,
// clipboard, context menu) is a good share of the window's start-up and memory, and most games
// never touch the rules, so it is built when the mouse first comes over the memo, a drag
// enters it or it is given the focus; whatever started that reaches the editor as well.
// Until then the memo takes no keyboard focus of its own, as the editor would not either.
class Memo : public QWidget {
public:
    explicit Memo(QWidget *parent = nullptr);

    void setPlainText(const QString &text);
    QString toPlainText() const;

    // The editor, built now if it is not yet.
    QPlainTextEdit *editor();
    bool hasEditor() const { return editor_ != nullptr; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;  // while there is no editor
    QPlainTextEdit *editor_ = nullptr;
};

}  // namespace lampiro
