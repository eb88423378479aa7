// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportPreview.h"

#include "Keys.h"
#include "LogNames.h"
#include "Look.h"
#include "MessageBox.h"
#include "NumberText.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace datawindow {

namespace {

// The rows to be stored, read where they lie: a preview of a large file holds many.
class RowsModel : public QAbstractTableModel {
public:
    explicit RowsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // The model keeps only a pointer to the rows and copies nothing, so the vector must outlive
    // its use; showPreview passes rows held in the dialog's shared previews. The reset makes the
    // view drop its old row count and read every cell anew.
    void setRows(const std::vector<datatool::ImportCheck::Entry> *rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A table has no child rows, so a valid parent gives 0, and so does a model with no rows
        // set yet. The count is capped at INT_MAX because the model counts rows as int; three
        // entries give 3.
        return parent.isValid() || !m_rows ? 0 : static_cast<int>(std::min<size_t>(m_rows->size(), INT_MAX));
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // One column per field name of the log. The data method reads columns 0 to 2 by position
        // and treats every further column as the consumption.
        return parent.isValid() ? 0 : static_cast<int>(core::LogNames::fields().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only text and alignment are answered; every other role gets an empty variant, so the
        // view uses its defaults.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
            return {};
        // The first column, the date, sits on the left; the number columns sit on the right so
        // their digits line up.
        if (role == Qt::TextAlignmentRole)
            return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        // The row is below rowCount, so it lies inside the vector.
        const datatool::ImportCheck::Entry &entry = m_rows->at(static_cast<size_t>(index.row()));
        // Columns map by position: 0 is the date as stored, 1 the kilometres, 2 the litres and any
        // other the consumption. Each number is turned into text by NumberText.
        switch (index.column()) {
        case 0:
            return entry.date;
        case 1:
            return core::NumberText::text(entry.kilometres);
        case 2:
            return core::NumberText::text(entry.litres);
        default:
            return core::NumberText::text(entry.consumption);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // A section past the field names gives an empty title, because value returns an empty
        // string out of range.
        if (orientation == Qt::Horizontal)
            return core::LogNames::fields().value(section);
        // The vertical header counts from one: section 0 shows 1.
        return section + 1;
    }

private:
    const std::vector<datatool::ImportCheck::Entry> *m_rows = nullptr;
};

} // namespace

ImportPreview::ImportPreview(std::shared_ptr<const Previews> previews, QWidget *parent)
    : QDialog(parent), m_previews(std::move(previews))
{
    setWindowTitle(QStringLiteral("Import prüfen"));
    setFont(toolkit::Fonts::arial(9.75, toolkit::Fonts::regular));
    auto *layout = new QVBoxLayout(this);

    auto *rowsHeading = new QLabel(QStringLiteral("&Zu speichernde Zeilen:"), this);
    // The rows to store come from a model that reads the summary in place. The refused rows below
    // are fewer and are filled item by item.
    m_rows = new QTableView(this);
    m_rows->setObjectName(QStringLiteral("rows"));
    m_rows->setModel(new RowsModel(m_rows));
    m_rows->setAccessibleName(QStringLiteral("Zu speichernde Zeilen"));
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rows->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    rowsHeading->setBuddy(m_rows);

    auto *refusedHeading = new QLabel(QStringLiteral("&Abgelehnte Zeilen:"), this);
    // Three columns: the refused line's number, its field and the data tool's reason.
    m_refused = new QTableWidget(0, 3, this);
    m_refused->setObjectName(QStringLiteral("refused"));
    m_refused->setAccessibleName(QStringLiteral("Abgelehnte Zeilen"));
    m_refused->setHorizontalHeaderLabels(
        {QStringLiteral("Zeile"), QStringLiteral("Feld"), QStringLiteral("Grund")});
    m_refused->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_refused->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_refused->verticalHeader()->hide();
    // A reason runs over several lines; each row as high as its reason at the column's width.
    m_refused->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_refused->setWordWrap(true);
    // The line and field columns fit their contents, and the reason takes the remaining width,
    // where it wraps.
    m_refused->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_refused->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_refused->horizontalHeader()->setStretchLastSection(true);
    refusedHeading->setBuddy(m_refused);

    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("counts"));
    m_counts->setAccessibleName(QStringLiteral("Zusammenfassung"));
    m_counts->setWordWrap(true);
    // The summary can be selected with the mouse, so its sentence can be copied.
    m_counts->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_takeImplausible = new QCheckBox(QStringLiteral("&Unplausible Werte übernehmen"), this);
    m_takeImplausible->setObjectName(QStringLiteral("takeImplausible"));
    m_store = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_store->setObjectName(QStringLiteral("store"));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_takeImplausible);
    buttons->addStretch();
    buttons->addWidget(m_store);
    buttons->addWidget(cancel);

    layout->addWidget(rowsHeading);
    layout->addWidget(m_rows, 1);
    layout->addWidget(refusedHeading);
    layout->addWidget(m_refused, 1);
    layout->addWidget(m_counts);
    layout->addLayout(buttons);
    // Tab follows the layout from top to bottom and then the buttons from left to right.
    setTabOrder(m_rows, m_refused);
    setTabOrder(m_refused, m_takeImplausible);
    setTabOrder(m_takeImplausible, m_store);
    setTabOrder(m_store, cancel);
    resize(720, 520);

    // Return stores only when the user moved to "Übernehmen"; Escape and "Abbrechen" store nothing.
    m_store->setAutoDefault(false);
    cancel->setAutoDefault(false);
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{m_takeImplausible, m_store, cancel})
        toolkit::AccessKeyClick::install(button);
    // "Übernehmen" closes the dialog as accepted; the choice of implausible rows is then read
    // through takeImplausible.
    connect(m_store, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Ticking or clearing the box only switches between the two summaries made beforehand; nothing
    // is read from the file.
    connect(m_takeImplausible, &QCheckBox::toggled, this, &ImportPreview::showPreview);
    // An Alt+letter no control carries types nothing into the tables, and one that reaches the
    // preview before Qt has made it the active window still presses its button.
    toolkit::StrayAccessKeys::ignoreIn(this);
    // The box starts unticked, so the first preview shown is the strict one.
    showPreview();
}

bool ImportPreview::takeImplausible() const
{
    return m_takeImplausible->isChecked();
}

void ImportPreview::showPreview()
{
    const bool lenient = m_takeImplausible->isChecked();
    // The summary and its options are picked to match. The options come from the strict preview
    // with takeImplausible set to the box, so describe words its sentence for the summary actually
    // shown.
    const datatool::LogImport::Summary &summary = lenient ? m_previews->lenient : m_previews->strict;
    datatool::LogImport::Options options = m_previews->options;
    options.takeImplausible = lenient;
    // The pointer points into m_previews, which the dialog holds for its whole life.
    static_cast<RowsModel *>(m_rows->model())->setRows(&summary.rows);
    // The row count is set first, so a switch to a shorter list drops the extra rows; each
    // remaining row then gets fresh items.
    m_refused->setRowCount(static_cast<int>(summary.refused.size()));
    for (int row = 0; row < summary.refused.size(); ++row) {
        const datatool::LogImport::Refusal &refusal = summary.refused.at(row);
        m_refused->setItem(row, 0, new QTableWidgetItem(QString::number(refusal.line)));
        m_refused->setItem(row, 1, new QTableWidgetItem(refusal.field));
        m_refused->setItem(row, 2, new QTableWidgetItem(refusal.sentence));
    }
    // The counts line is the data tool's own sentence for this summary and these options.
    m_counts->setText(datatool::LogImport::describe(summary, options));
}

} // namespace datawindow
