// Modal messages on QMessageBox, with the application's title and one OK button.
#include "messages.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace lampiro {

void showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lampiro"), text, QMessageBox::Ok, parent);
    // exec() runs its own event loop, so timers and other handlers can run before this returns.
    box.exec();
}

void showErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lampiro"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void showCurrentError()
{
    try {
        // Rethrows the exception being handled to learn its type, so this must be called from
        // inside a catch block; with none in flight, the program terminates.
        throw;
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unbekannter Fehler."));
    }
}

}  // namespace lampiro
