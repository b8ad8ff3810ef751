// A bare window of the game's size, for the yardstick programs.
#pragma once

#include <QPainter>
#include <QWidget>

namespace lampiro {

// Fills itself with one colour and does nothing else.
class PlainWindow : public QWidget {
public:
    PlainWindow() { setFixedSize(904, 689); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
};

}  // namespace lampiro
