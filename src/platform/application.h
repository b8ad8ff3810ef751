// The application object: reports an error escaping any handler in the error box, and goes on.
#pragma once

#include <QApplication>

namespace lampiro {

class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

}  // namespace lampiro
