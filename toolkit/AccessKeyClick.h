// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A button's access key (Alt and the underlined letter) clicks it at once. Qt shows the button
// pressed for a fixed 100 ms before it clicks, so every window the key opens or stores from came
// 100 ms late; here the button shows pressed while its click does its work, as under a mouse.
#pragma once

#include <QObject>

class QAbstractButton;

namespace toolkit {

class AccessKeyClick : public QObject {
    Q_OBJECT
public:
    // Watches the button's access key; the filter is owned by the button.
    static void install(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AccessKeyClick(QObject *parent) : QObject(parent) {}
};

} // namespace toolkit
