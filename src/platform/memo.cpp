// The rules memo: a plain-text edit whose paste survives a source without formats.
#include "memo.h"

#include <QMimeData>

namespace lampiro {

namespace {

bool holdsNothing(const QMimeData *source)
{
    return !source || source->formats().isEmpty();
}

}  // namespace

bool Memo::canInsertFromMimeData(const QMimeData *source) const
{
    return !holdsNothing(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void Memo::insertFromMimeData(const QMimeData *source)
{
    if (!holdsNothing(source))
        QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace lampiro
