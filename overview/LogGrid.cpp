// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogGrid.h"

#include "DataControl.h"
#include "HandlerGuard.h"
#include "LogNames.h"
#include "Look.h"
#include "RecordSelectors.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolTip>

#include <algorithm>

namespace overview {

namespace {
// Dark grey lines between rows and columns, chosen for black text on white cells: the cells hold
// these colours, the selected row white on navy, whatever the desktop's scheme, so that the lines
// never run across a dark background of the scheme's.
const QColor dividerColour(128, 128, 128);
const QColor cellText(0, 0, 0);
const QColor cellBackground(255, 255, 255);
const QColor selectedText(255, 255, 255);
const QColor selectedBackground(0, 0, 128);
// A bound on a heading's height, for measuring it broken into lines.
constexpr int tallHeading = 10000;
// Room above and below the headings' lines in the header row.
constexpr int headingRowPadding = 6;

// The widest text a column is made wide enough for, in the widest digit of the cell font: a date,
// or a number text as the program writes it, with 15 significant digits and a decimal comma.
// Longer texts (a sign or an exponent more, or text put into the log by other means) end in an
// ellipsis, and the cell's tooltip shows them whole.
QString widestValue(const QString &field, const QFontMetrics &metrics)
{
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    QString text =
        field == core::LogNames::date() ? QStringLiteral("00.00.0000") : QStringLiteral("00,0000000000000");
    return text.replace(QLatin1Char('0'), widest);
}

int widestWord(const QString &text, const QFontMetrics &metrics)
{
    int widest = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest;
}

// Adds `amount` to the widths of `columns` (takes it away when negative), each `weights` share.
void shareOut(QList<int> &widths, const QList<int> &columns, const QList<int> &weights, int amount)
{
    qint64 total = 0;
    for (const int column : columns)
        total += weights[column];
    if (columns.isEmpty() || total <= 0)
        return;
    int given = 0;
    for (const int column : columns) {
        const int share = static_cast<int>(amount * qint64(weights[column]) / total);
        widths[column] += share;
        given += share;
    }
    // What the rounding left goes one pixel each to the columns that take a share, from the first on.
    const int step = amount < given ? -1 : 1;
    for (int i = 0; given != amount; i = (i + 1) % columns.size()) {
        if (weights[columns[i]] <= 0)
            continue;
        widths[columns[i]] += step;
        given += step;
    }
}
} // namespace

LogGrid::LogGrid(QWidget *parent) : QTableView(parent)
{
    setVerticalHeader(new RecordSelectors(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    setFont(toolkit::Fonts::font(QStringLiteral("MS Sans Serif"), 9.75, toolkit::Fonts::bold));
    QHeaderView *columns = horizontalHeader();
    columns->setFont(toolkit::Fonts::font(QStringLiteral("MS Sans Serif"), 8.25, toolkit::Fonts::regular));
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    // A heading wider than its column is broken into lines (see fitColumns), never cut off.
    columns->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
    columns->setTextElideMode(Qt::ElideNone);
    columns->setFixedHeight(QFontMetrics(columns->font()).height() + headingRowPadding);

    QHeaderView *rows = verticalHeader();
    rows->setMinimumSectionSize(4);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);

    // The style draws grid lines in a pale shade of the window colour; only a style sheet
    // gives them a colour of their own.
    setStyleSheet(QStringLiteral("LogGrid { gridline-color: %1; }").arg(dividerColour.name()));
    toolkit::Palette::setCellColours(this, cellText, cellBackground, selectedText, selectedBackground);
    setGridStyle(Qt::SolidLine);
}

void LogGrid::setDataControl(logstore::DataControl *data)
{
    m_data = data;
}

void LogGrid::detach()
{
    showModel(nullptr);
}

void LogGrid::attach()
{
    if (!m_data)
        return;
    showModel(m_data->model());
    fitColumns();
    const int row = m_data->absolutePosition();
    if (row >= 0) {
        const QModelIndex first = model()->index(row, 0);
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        scrollTo(first);
    }
}

void LogGrid::showModel(QAbstractItemModel *model)
{
    // The view makes a new selection model for each model it is given and leaves the old one
    // to its owner.
    QPointer<QItemSelectionModel> old = selectionModel();
    setModel(model);
    if (old && old != selectionModel())
        delete old.data();
}

void LogGrid::fitColumns()
{
    // Column widths from the headings and the widest texts the program writes, in the fonts in
    // use, without looking at the rows: a log may hold a million of them. The columns share the
    // room beside the record selectors and a vertical scroll bar, shown or not, so that a long
    // log never scrolls sideways. A heading wider than its column is broken into lines, and the
    // header row grows to hold them.
    const QFontMetrics cellMetrics = fontMetrics();
    QHeaderView *header = horizontalHeader();
    const QFontMetrics headingMetrics(header->font());
    // The style's margin on either side of a cell's text, and the grid line.
    const int cellFrame = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    const int headingFrame = headingMargins();
    const int columns = model()->columnCount();

    QList<int> least;   // the widest value, or the heading's widest word
    QList<int> oneLine; // the widest value, or the whole heading on one line
    QList<int> kept;    // what a column keeps when the room is short: a date, or its heading's widest word
    QList<int> everyColumn;
    for (int column = 0; column < columns; ++column) {
        const QString field = model()->headerData(column, Qt::Horizontal).toString();
        const int value = cellMetrics.horizontalAdvance(widestValue(field, cellMetrics)) + cellFrame;
        const int word = widestWord(field, headingMetrics) + headingFrame;
        least << qMax(value, word);
        oneLine << qMax(value, headingMetrics.horizontalAdvance(field) + headingFrame);
        kept << (field == core::LogNames::date() ? least.last() : word);
        everyColumn << column;
    }

    const int room = roomForColumns();
    QList<int> widths = least;
    int spare = room;
    for (const int width : least)
        spare -= width;
    if (spare >= 0) {
        // Headings put on one line where the room allows, the narrowest first; what remains is
        // shared out alike.
        QList<int> byCost = everyColumn;
        std::stable_sort(byCost.begin(), byCost.end(),
                         [&](int a, int b) { return oneLine[a] - least[a] < oneLine[b] - least[b]; });
        for (const int column : byCost) {
            if (oneLine[column] - least[column] <= spare) {
                spare -= oneLine[column] - least[column];
                widths[column] = oneLine[column];
            }
        }
        shareOut(widths, everyColumn, QList<int>(columns, 1), spare);
    } else {
        // Fonts larger than the window was made for: the number texts give up room down to their
        // headings' widest words, in proportion to what each can give; if that is not enough
        // either, every column gives up room in proportion to its width.
        QList<int> slack;
        int totalSlack = 0;
        for (int column = 0; column < columns; ++column) {
            slack << least[column] - kept[column];
            totalSlack += slack.last();
        }
        if (totalSlack >= -spare) {
            shareOut(widths, everyColumn, slack, spare);
        } else {
            widths = kept;
            shareOut(widths, everyColumn, kept, spare + totalSlack);
        }
    }

    int headingHeight = headingMetrics.height();
    for (int column = 0; column < columns; ++column) {
        setColumnWidth(column, qMax(widths[column], 1));
        const QString field = model()->headerData(column, Qt::Horizontal).toString();
        const QRect lines = headingMetrics.boundingRect(0, 0, qMax(widths[column] - headingFrame, 1),
                                                        tallHeading, Qt::TextWordWrap, field);
        headingHeight = qMax(headingHeight, lines.height());
    }
    header->setFixedHeight(headingHeight + headingRowPadding);
}

int LogGrid::roomForColumns() const
{
    // The view's frame, the record selectors and a vertical scroll bar take their part of the
    // grid's width, as the scroll area lays them out.
    const int selectors = qBound(verticalHeader()->minimumWidth(), verticalHeader()->sizeHint().width(),
                                 verticalHeader()->maximumWidth());
    return width() - 2 * frameWidth() - selectors - verticalScrollBar()->sizeHint().width();
}

int LogGrid::headingMargins() const
{
    // What the style keeps around a heading's text in its section, asked of a wide sample section.
    QStyleOptionHeader option;
    option.initFrom(horizontalHeader());
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, tallHeading, horizontalHeader()->height());
    const QRect label =
        horizontalHeader()->style()->subElementRect(QStyle::SE_HeaderLabel, &option, horizontalHeader());
    return option.rect.width() - label.width();
}

bool LogGrid::viewportEvent(QEvent *event)
{
    // A text cut off with an ellipsis is shown whole in the cell's tooltip; the text is measured
    // for that one cell only.
    if (event->type() == QEvent::ToolTip && model()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = visualRect(index);
            if (itemDelegateForIndex(index)->sizeHint(option, index).width() > option.rect.width()) {
                QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), option.rect);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTableView::viewportEvent(event);
}

QModelIndex LogGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const int lastColumn = model()->columnCount() - 1;
        if (cursorAction == MoveRight && current.column() == lastColumn &&
            current.row() + 1 < model()->rowCount())
            return model()->index(current.row() + 1, 0);
        if (cursorAction == MoveLeft && current.column() == 0 && current.row() > 0)
            return model()->index(current.row() - 1, lastColumn);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

QItemSelectionModel::SelectionFlags LogGrid::selectionCommand(const QModelIndex &index,
                                                              const QEvent *event) const
{
    // The record selectors ask without an event; everything else (a click or a key in the cells)
    // only moves the cell cursor and drops a row selection.
    if (event)
        return QItemSelectionModel::Clear;
    return QTableView::selectionCommand(index, event);
}

void LogGrid::keyPressEvent(QKeyEvent *event)
{
    // Space selects the current row as a click on its record selector does, so that the editor
    // can be reached without a mouse.
    if (event->key() == Qt::Key_Space && (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        if (currentIndex().isValid())
            selectRow(currentIndex().row());
        event->accept();
        return;
    }
    CursorAction action = MoveDown;
    switch (event->key()) {
    case Qt::Key_Up:
        action = MoveUp;
        break;
    case Qt::Key_Down:
        action = MoveDown;
        break;
    case Qt::Key_Left:
        action = MoveLeft;
        break;
    case Qt::Key_Right:
        action = MoveRight;
        break;
    case Qt::Key_PageUp:
        action = MovePageUp;
        break;
    case Qt::Key_PageDown:
        action = MovePageDown;
        break;
    case Qt::Key_Home:
        action = MoveHome;
        break;
    case Qt::Key_End:
        action = MoveEnd;
        break;
    default:
        QTableView::keyPressEvent(event);
        return;
    }
    const QModelIndex next = moveCursor(action, event->modifiers());
    if (next.isValid()) {
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::Clear);
        scrollTo(next);
    }
    event->accept();
}

void LogGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    verticalHeader()->viewport()->update();
    if (!m_data || !current.isValid() || model() != m_data->model())
        return;
    if (current.row() != m_data->absolutePosition())
        toolkit::HandlerGuard::run([&] { m_data->setAbsolutePosition(current.row()); });
}

void LogGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (!model())
        return;
    const int lastColumn = model()->columnCount() - 1;
    for (const QItemSelectionRange &range : selected) {
        if (range.left() == 0 && range.right() == lastColumn) {
            emit rowsSelected();
            return;
        }
    }
}

} // namespace overview
