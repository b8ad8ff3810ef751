// Modal messages with the application's title: the plain message and the error box.
#pragma once

#include <QString>

class QWidget;

namespace lampiro {

// A modal message: title "Lampiro", no icon, one OK button; returns when it is closed.
void showMessage(QWidget *parent, const QString &text);

// The error box for an error that escaped a handler: title "Lampiro", the error's text.
void showErrorBox(const QString &text);

// The error box for the exception being handled; call it only inside a catch block.
void showCurrentError();

}  // namespace lampiro
