// A plain-text memo that survives a paste of nothing.
#pragma once

#include <QPlainTextEdit>

namespace lampiro {

// Qt 6.4's text control reads the first entry of the source's format list without looking:
// on X, a paste while nobody owns the selection or the clipboard hands it a source without
// formats, and the program crashes. Such a source inserts nothing here; every other paste
// goes on as Qt does it.
class Memo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

}  // namespace lampiro
