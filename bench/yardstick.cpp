// The yardsticks for the game's start-up and memory: a bare window of the game's size that
// fills itself white, and, given the argument "label", the same with one text label. Runs
// until it is ended.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

class PlainWindow : public QWidget {
public:
    PlainWindow() { setFixedSize(904, 689); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PlainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "label") == 0)
        (new QLabel(QStringLiteral("00:00:00"), &window))->move(64, 102);
    window.show();
    return application.exec();
}
