// The board as assistive technology meets it: a table of the board's cells, each named by its
// position and what it shows, a white cell pressable as by a click.
#pragma once

#include "boardview/boardpainter.h"
#include "logic/board.h"

#include <QString>

class QAccessibleInterface;
class QObject;

namespace lampiro {

// A cell's position as a reader says it: column letter from "A", row number from 1 ("C5").
QString cellPosition(Cell cell);

// What a reader says of a cell: its position and what a sighted player sees on it, e.g.
// "C5, weiß", "C5, beleuchtet", "C5, Lampe", "C5, schwarz", "C5, schwarz, 2".
QString cellName(Cell cell, const CellLook &look);

// The board's accessible table.
QAccessibleInterface *boardAccessibleFactory(const QString &className, QObject *object);

}  // namespace lampiro
