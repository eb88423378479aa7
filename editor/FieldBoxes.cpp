// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldBoxes.h"

#include "DataControl.h"

#include <QLineEdit>

namespace editor {

FieldBoxes::FieldBoxes(logstore::DataControl *control, QObject *parent) : QObject(parent), m_control(control)
{
    // Each move of the control to another row refills every bound box from that row.
    connect(m_control, &logstore::DataControl::currentRowChanged, this, &FieldBoxes::show);
}

void FieldBoxes::bind(QLineEdit *box, const QString &field)
{
    // A QPointer turns null once its box is destroyed, and null boxes are skipped. Binding shows
    // the current row at once, so a new box starts filled.
    m_bound.append({QPointer<QLineEdit>(box), field});
    show();
}

QMap<QString, QString> FieldBoxes::texts() const
{
    QMap<QString, QString> texts;
    // Texts are keyed by field name; boxes already destroyed are left out.
    for (const auto &[box, field] : m_bound) {
        if (box)
            texts.insert(field, box->text());
    }
    return texts;
}

void FieldBoxes::show()
{
    const QStringList row = m_control->currentRow();
    const QStringList fields = m_control->fieldNames();
    for (const auto &[box, field] : m_bound) {
        if (!box)
            continue;
        const qsizetype index = fields.indexOf(field);
        // A field the control does not name, or a row shorter than its index, leaves the box
        // empty: a field at index 3 in a row of 3 values shows nothing.
        box->setText(index >= 0 && index < row.size() ? row.at(index) : QString());
    }
}

} // namespace editor
