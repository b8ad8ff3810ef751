// Modal messages.
#include "messages.h"

#include <QApplication>
#include <QMessageBox>

namespace lampiro {

void showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lampiro"), text, QMessageBox::Ok, parent);
    box.exec();
}

void showErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lampiro"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace lampiro
