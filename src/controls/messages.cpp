// Modal messages on QMessageBox, with the application's title and one OK button.
#include "messages.h"

#include "placement.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <exception>

namespace lampiro {

namespace {

// A box with the application's title and a plain OK button, centred on the screen rather than
// on its parent. Its size is known only once it is shown.
class CentredBox : public QMessageBox {
public:
    CentredBox(Icon icon, const QString &text, QWidget *parent)
        : QMessageBox(icon, QStringLiteral("Lampiro"), text, Ok, parent)
    {
        button(Ok)->setIcon(QIcon());  // some styles put a tick on it
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        centreOnScreen(this);
    }
};

}  // namespace

void showMessage(QWidget *parent, const QString &text)
{
    CentredBox(QMessageBox::NoIcon, text, parent).exec();
}

void showErrorBox(const QString &text)
{
    CentredBox(QMessageBox::Critical, text, QApplication::activeWindow()).exec();
}

void showCurrentError()
{
    try {
        throw;
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unbekannter Fehler."));
    }
}

}  // namespace lampiro
