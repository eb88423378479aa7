// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordSelectors.h"

#include "Look.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygon>
#include <QStyleOptionHeader>

namespace overview {

namespace {
// The selector column is as wide as the grid's own: 225 twips.
constexpr int selectorWidthTwips = 225;
} // namespace

// The sections are clickable, so pressing a selector emits the header's click signals. No section
// is highlighted for a selected row, and the user can still resize rows.
RecordSelectors::RecordSelectors(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
}

QSize RecordSelectors::sizeHint() const
{
    // The width is the fixed selector width converted from twips to pixels. The height is whatever
    // the base header asks for.
    return {toolkit::Twips::toPixels(selectorWidthTwips), QHeaderView::sizeHint().height()};
}

void RecordSelectors::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    // The arrow is drawn only when the parent widget is an item view whose current row is this
    // section. An invalid current index has row -1 and matches no section.
    const auto *view = qobject_cast<const QAbstractItemView *>(parentWidget());
    if (!view || view->currentIndex().row() != logicalIndex)
        return;
    // A right-pointing arrow marks the current row.
    const int size = qMin(rect.width(), rect.height()) / 3;
    const QPoint centre = rect.center();
    const QPolygon arrow{QPoint(centre.x() - size / 2, centre.y() - size),
                         QPoint(centre.x() + size / 2 + 1, centre.y()),
                         QPoint(centre.x() - size / 2, centre.y() + size)};
    // Saving and restoring keeps this pen, brush and hint from leaking into the painting of the
    // next section.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    painter->drawPolygon(arrow);
    painter->restore();
}

} // namespace overview
