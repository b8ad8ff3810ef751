// The rules memo: an editable plain-text editor whose pastes and drops insert a copy of their text.
#pragma once

#include <QPlainTextEdit>

namespace lampiro {

// Borderless, word-wrapped, without scroll bars, taking the focus by click only.
class Memo : public QPlainTextEdit {
public:
    explicit Memo(QWidget *parent = nullptr);

protected:
    // Reads the source's text once and hands Qt's insertion a copy of it.
    void insertFromMimeData(const QMimeData *source) override;
};

}  // namespace lampiro
