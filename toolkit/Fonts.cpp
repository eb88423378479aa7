// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QStringList>

namespace toolkit {

namespace {
// Inserting substitutions for "Arial" and "MS Sans Serif" lets a system without those families
// draw them in the first of the listed sans families it has.
void registerSubstitutes()
{
    // The static local runs the lambda once per process, so the substitutions are inserted on the
    // first font request only; later calls just read the flag.
    static const bool done = [] {
        const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                               QStringLiteral("DejaVu Sans")};
        QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
        return true;
    }();
    Q_UNUSED(done);
}
} // namespace

QFont Fonts::font(const QString &family, qreal pointSize, int weight)
{
    // Registering here, before the QFont is built, means no caller has to set the substitutes up
    // first.
    registerSubstitutes();
    QFont f(family);
    f.setPointSizeF(pointSize);
    // The weight is Qt's numeric scale: Fonts::bold (700) and Fonts::regular (400).
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

} // namespace toolkit
