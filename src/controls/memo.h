// The rules memo: an editable plain-text editor whose pastes and drops insert a copy of their text.
#pragma once

#include <QPlainTextEdit>

class QAccessibleInterface;

namespace lampiro {

// Borderless, word-wrapped, without scroll bars, taking the focus by click only.
class Memo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Memo(QWidget *parent = nullptr);

protected:
    // Reads the source's text once and hands Qt's insertion a copy of it.
    void insertFromMimeData(const QMimeData *source) override;
};

// The page a memo's text is drawn on, which holds no focus of its own for assistive technology.
QAccessibleInterface *memoPageAccessibleFactory(const QString &className, QObject *object);

}  // namespace lampiro
