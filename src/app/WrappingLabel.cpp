// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WrappingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace {

// Lines of the plain text; QTextLayout breaks a paragraph at a line separator only.
QString ParagraphText(const QString& text) {
    QString laid = text;
    laid.replace(u'\n', QChar::LineSeparator);
    return laid;
}

} // namespace

WrappingLabel::WrappingLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingLabel::LayOut(int width, QTextLayout* layout) const {
    std::unique_ptr<QTextLayout> own;
    if (!layout) {
        own = std::make_unique<QTextLayout>();
        layout = own.get();
    }
    layout->setText(ParagraphText(text()));
    layout->setFont(font());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    const QFontMetricsF metrics(font());
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // A width of zero or less, as when the margins take the whole label, is laid out at 1
        // pixel, so every line still gets created.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, height));
        // Lines stack downward, each at least one font line spacing tall, so a line of smaller
        // glyphs keeps the spacing a one-line label would have.
        height += std::max(line.height(), metrics.lineSpacing());
    }
    layout->endLayout();
    // Empty text still reports one line's height, so the label does not collapse to nothing.
    if (text().isEmpty())
        height = metrics.lineSpacing();
    // Rounded up so the last line is never clipped: two lines of 17.4 give 34.8, reported as 35.
    return int(std::ceil(height));
}

int WrappingLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    return LayOut(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

QSize WrappingLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (const QString& line : text().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins margins = contentsMargins();
    // One pixel is added beyond the rounded-up advance of the widest line; the height is then
    // asked at that width.
    const int width = int(std::ceil(widest)) + 1 + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize WrappingLabel::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    // Narrowest width is about eight average characters, with the height the wrapped text takes
    // there.
    const int width = int(std::ceil(metrics.averageCharWidth() * 8));
    return QSize(width, heightForWidth(width));
}

void WrappingLabel::paintEvent(QPaintEvent*) {
    const QRect box = contentsRect();
    QTextLayout layout;
    const int height = LayOut(box.width(), &layout);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // Centred down the box when it is taller than the text, as the one-line labels are.
    int top = box.top();
    if (alignment() & Qt::AlignVCenter)
        top += std::max(0, (box.height() - height) / 2);
    layout.draw(&painter, QPointF(box.left(), top));
}
