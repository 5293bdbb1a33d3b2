#include "about_window/about_label.h"

#include <QMouseEvent>
#include <cmath>

namespace tavrel::about_window {

AboutLabel::AboutLabel(const QString& caption, QWidget* parent, int index)
    : QLabel(parent), m_index(index)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    // The window's background is the Base colour: its text goes in the matching Text
    // colour, which stays readable in a dark scheme too.
    setForegroundRole(QPalette::Text);
    setMargin(0);
    setIndent(0);
    setText(caption);
}

void AboutLabel::setFits(bool fits)
{
    m_fits = fits;
    // A centred caption is centred on its designed box: a fitting box shrinks or grows
    // about that box's middle, so a short author's name stays on the plate's axis.
    m_centre.reset();
    if (fits && (alignment() & Qt::AlignHCenter))
        m_centre = x() + width() / 2.0;
    // A box of its own wraps at word boundaries; a fitting box never needs to.
    setWordWrap(!fits);
    fit();
}

void AboutLabel::setCaption(const QString& caption)
{
    setText(caption);
    fit();
}

void AboutLabel::fit()
{
    if (!m_fits)
        return;
    const QSize fitted = sizeHint();
    if (m_centre)
        setGeometry(static_cast<int>(std::lround(*m_centre - fitted.width() / 2.0)), y(),
                    fitted.width(), fitted.height());
    else
        resize(fitted);
}

void AboutLabel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT mouseMoved(m_index);
}

void AboutLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AboutLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked(m_index);
}

void AboutLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

} // namespace tavrel::about_window
