// The board's accessible table and cells, and its change events.
#include "boardview/boardaccessible.h"

#include "boardview/boardview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>
#include <optional>

namespace lampiro {

namespace {

// Presents the board view to assistive technology as a table of cells that have no widgets of
// their own. Qt hands the view to the factory at the end, which wraps it in the table; the table
// makes a cell's interface when it is first asked for, registers it with Qt under an id and
// deletes it in its destructor. Cells keep just their coordinates and a pointer to the view, so
// their answers follow the current board. The view's signals become accessibility events, and a
// press travels back to the view through the event loop. Board coordinates are x, y from 1; table
// indexes are row, column from 0.
class BoardAccessible;

// A board cell: no widget of its own, so its interface lives as long as the table's and reads
// everything from the view.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    CellAccessible(BoardView *view, Cell cell) : view_(view), cell_(cell) {}

    bool isValid() const override
    {
        // Upper bounds suffice, as cellAt makes cells with coordinates from 1 up. A cell at x 9
        // turns invalid when the board shrinks to 8 and valid again when it grows back.
        return view_ && cell_.x <= view_->shownSize() && cell_.y <= view_->shownSize();
    }
    // With no object behind it, a cell can't be looked up through a QObject; it is found by the id
    // the table registers.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        // Other kinds of text, such as a description or value, stay empty, so everything a reader
        // learns of the cell's look is in its name.
        return kind == QAccessible::Name && isValid() ? cellName(cell_, view_->look(cell_)) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    // Where a press hits the cell, so that a reader's click lands on it.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The cell's rectangle is in the view's coordinates, while accessibility wants the
        // screen's; the mapping moves the corner and leaves the size alone.
        const QRect area = view_->cellRect(cell_);
        return QRect(view_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        if (!view_->isVisible())
            state.invisible = true;
        // The keyboard reaches every cell once the board has the focus.
        state.focusable = true;
        // The widget holds the real keyboard focus, so a cell counts as focused just while the
        // view has it and the view's current cell is this one.
        state.focused = view_->hasFocus() && view_->currentCell() == cell_;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must name the base class: with several bases, each lies at its own address, and
        // a plain this turned into void * would point the caller at the wrong one.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_.x - 1; }
    int rowIndex() const override { return cell_.y - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // A white cell is pressed as a click presses it; a black one offers nothing, as a click
    // on it does nothing.
    QStringList actionNames() const override
    {
        return isValid() && !view_->look(cell_).black ? QStringList{pressAction()} : QStringList{};
    }
    QString localizedActionName(const QString &action) const override
    {
        return action == pressAction() ? QStringLiteral("Klicken") : QString();
    }
    QString localizedActionDescription(const QString &action) const override
    {
        return action == pressAction() ? QStringLiteral("Lampe setzen oder wegnehmen") : QString();
    }
    // Pressed once the reader has its answer: the press may open the congratulation, whose
    // own event loop would keep the reader waiting until it closes. A board that shrank in
    // between has no such cell to press.
    void doAction(const QString &action) override
    {
        if (action != pressAction() || !actionNames().contains(action))
            return;
        // The lambda copies the view pointer and the cell instead of capturing this, since the
        // interface may be deleted before the queued call runs. With the view as context, Qt drops
        // the call if the view is destroyed first.
        QMetaObject::invokeMethod(
            view_, [view = view_, cell = cell_] {
                if (view && cell.x <= view->shownSize() && cell.y <= view->shownSize())
                    view->press(cell);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Becomes null when the view is destroyed, which isValid and window test before using it.
    QPointer<BoardView> view_;
    Cell cell_;
};

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(BoardView *view) : QAccessibleWidget(view, QAccessible::Table), view_(view)
    {
        // The lambdas capture this, which is no QObject, so Qt can't end the connections when the
        // interface goes. They are kept for the destructor to cut.
        connections_[0] = QObject::connect(view, &BoardView::boardResized, view, [this] { reportNewTable(); });
        connections_[1] = QObject::connect(view, &BoardView::cellsChanged, view,
                                           [this](const QList<Cell> &cells) { reportChanges(cells); });
    }

    ~BoardAccessible() override
    {
        for (const QMetaObject::Connection &connection : connections_)
            QObject::disconnect(connection);
        // Walks the whole grid, not just the shown size: a board that has shrunk leaves registered
        // cells beyond its present edge.
        for (auto &column : cells_)
            for (const std::optional<QAccessible::Id> id : column)
                if (id)
                    QAccessible::deleteAccessibleInterface(*id);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return size() * size(); }
    QAccessibleInterface *child(int index) const override
    {
        const int n = size();
        // Children are numbered row by row: on a 7 x 7 board, index 17 is row 2, column 3, the
        // cell D4... counted from 0. With no board, n is 0 and the range test fails before the
        // division.
        return index >= 0 && index < n * n ? cellAt(index / n, index % n) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Role and parent are checked first, so a foreign interface gives -1. The const_cast is
        // needed because tableCellInterface is not a const method.
        const QAccessibleTableCellInterface *cell =
            child && child->role() == QAccessible::Cell && child->parent() == this
            ? const_cast<QAccessibleInterface *>(child)->tableCellInterface()
            : nullptr;
        return cell ? cell->rowIndex() * size() + cell->columnIndex() : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates; one on the border around the board has no cell
        // and gives null.
        const QPoint at = view_->mapFromGlobal(QPoint(x, y));
        const std::optional<Cell> cell = view_->cellAt(at);
        return cell ? cellAt(cell->y - 1, cell->x - 1) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const Cell current = view_->currentCell();
        return view_->hasFocus() ? cellAt(current.y - 1, current.x - 1) : nullptr;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= size() || column >= size())
            return nullptr;
        // A reference, so that the assignment below fills the slot. Slots are column first and
        // from 1, hence the swapped order and the added ones; index 0 stays empty. The shown size
        // must stay below gridExtent.
        std::optional<QAccessible::Id> &id = cells_[column + 1][row + 1];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new CellAccessible(view_, Cell{column + 1, row + 1}));
        return QAccessible::accessibleInterface(*id);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    // Takes the letter from a position in row 1: column 2 gives "C1", then "C".
    QString columnDescription(int column) const override { return cellPosition(Cell{column + 1, 1}).left(1); }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return size(); }
    int rowCount() const override { return size(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to update here, as sizes and cell contents are read from the view at each request.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // A board of another size is another table altogether; on one of the same size, each cell
    // that looks otherwise has another name. Without assistive technology nobody is told, and a
    // player without a reader pays nothing.
    void reportNewTable()
    {
        if (!QAccessible::isActive())
            return;
        QAccessibleTableModelChangeEvent reset(view_, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }

    void reportChanges(const QList<Cell> &cells)
    {
        if (!QAccessible::isActive())
            return;
        for (const Cell cell : cells) {
            // cellAt makes the interface if no reader has asked for this cell yet. The cells
            // reported must lie on the shown board, as it returns null for others.
            QAccessibleEvent changed(cellAt(cell.y - 1, cell.x - 1), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }

    int size() const { return view_->shownSize(); }

    BoardView *view_;
    // The cells' interfaces, made when first asked for; indexed [x][y] as the board.
    mutable std::array<std::array<std::optional<QAccessible::Id>, gridExtent>, gridExtent> cells_{};
    QMetaObject::Connection connections_[2];
};

}  // namespace

QString cellPosition(Cell cell)
{
    // x 1 is "A", so Cell{3, 5} gives "C5"; letters last up to x 26.
    return QChar(u'A' + (cell.x - 1)) + QString::number(cell.y);
}

QString cellName(Cell cell, const CellLook &look)
{
    QString name = cellPosition(cell);
    if (look.black) {
        name += QStringLiteral(", schwarz");
        // A digit of -1 means no clue, while 0 is a real clue and must be spoken.
        if (look.digit >= 0)
            name += QStringLiteral(", ") + QString::number(look.digit);
    } else if (look.lamp) {
        // Tested before the light, so a lamp's cell is named for its lamp whether or not it is
        // lit.
        name += QStringLiteral(", Lampe");
    } else {
        name += look.lit ? QStringLiteral(", beleuchtet") : QStringLiteral(", weiß");
    }
    return name;
}

QAccessibleInterface *boardAccessibleFactory(const QString &, QObject *object)
{
    // Null for other objects tells Qt that this factory doesn't serve them. The cast goes by the
    // object's type, so the class name isn't needed.
    auto *view = qobject_cast<BoardView *>(object);
    return view ? new BoardAccessible(view) : nullptr;
}

}  // namespace lampiro
