// The application object: reports an error escaping any handler in the error box, and goes on;
// Qt's own texts (a memo's context menu, standard buttons) follow the user's language.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace lampiro {

class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Puts Qt's own texts into the language of locale, where Qt has a translation for it;
    // otherwise they stay English. The program's own texts are German in every language.
    bool useQtTranslations(const QLocale &locale);

private:
    QTranslator qtTexts_;
};

}  // namespace lampiro
