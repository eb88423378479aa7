// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form.h"

#include "Keys.h"
#include "Look.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace toolkit {

void Form::fixClientSize(int width, int height) const
{
    // Sizes are in twips; at 15 twips a pixel, a width of 4500 twips becomes a fixed 300 pixels
    // that the user cannot drag.
    m_window->setFixedSize(Twips::toPixels(width), Twips::toPixels(height));
}

void Form::place(QWidget *control, const char *name, const QRect &twips) const
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(Twips::rect(twips));
}

QLabel *Form::label(const char *name, const QString &caption, const QRect &twips, const QFont &font) const
{
    // Parented to the window, which owns the label and deletes it with itself.
    auto *label = new QLabel(caption, m_window);
    place(label, name, twips);
    label->setFont(font);
    return label;
}

QLineEdit *Form::textBox(const char *name, const QRect &twips, const QFont &font) const
{
    auto *box = new QLineEdit(m_window);
    place(box, name, twips);
    box->setFont(font);
    return box;
}

QPushButton *Form::button(const char *name, const QString &caption, const QRect &twips,
                          const QFont &font) const
{
    auto *button = new QPushButton(caption, m_window);
    place(button, name, twips);
    button->setFont(font);
    // Qt's default-button handling of Return is kept off; DialogKeys::returnClicks below makes
    // Return press the button only while it has the focus.
    button->setAutoDefault(false);
    // The access key and the Return key each get their own event filter on the button, and neither
    // takes the other's events.
    AccessKeyClick::install(button);
    DialogKeys::returnClicks(button);
    return button;
}

QComboBox *Form::list(const char *name, const QRect &twips) const
{
    auto *list = new QComboBox(m_window);
    place(list, name, twips);
    // Not editable: the user can only pick one of the list's items.
    list->setEditable(false);
    return list;
}

} // namespace toolkit
