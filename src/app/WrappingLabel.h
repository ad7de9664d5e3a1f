// SPDX-License-Identifier: GPL-3.0-or-later
// A line of plain text that wraps to the width it is given, between words where it can and
// inside a word (a long file name) where it must, so that no part of it is ever cut off.
#pragma once

#include <QLabel>

class WrappingLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappingLabel(QWidget* parent = nullptr);

    // The height the text takes when wrapped to `width` (the label's own width, margins
    // included).
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    // As wide as the longest line unwrapped.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text out at `width` for the text itself; returns the height it takes.
    int LayOut(int width, class QTextLayout* layout = nullptr) const;
};
