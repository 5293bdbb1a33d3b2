// A label of the about window: transparent, never focused, drawing its caption as
// plain text. An element of a control array knows its element number and reports
// mouse moves and clicks with it. A fitting label keeps its box sized to its
// caption in its font, its top staying put, and its left too unless the caption is
// centred: then the box keeps its middle.
#pragma once

#include <QLabel>
#include <optional>

namespace tavrel::about_window {

class AboutLabel : public QLabel {
    Q_OBJECT
public:
    // index: the element number, -1 for a label that belongs to no array.
    AboutLabel(const QString& caption, QWidget* parent, int index = -1);

    int index() const { return m_index; }

    void setFits(bool fits);
    bool fits() const { return m_fits; }

    // Sets the caption; a fitting label takes the size of the new caption.
    void setCaption(const QString& caption);

    // A second text, never shown: the target of a link label.
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

Q_SIGNALS:
    void mouseMoved(int index);
    void clicked(int index);

protected:
    // Accepted, so that moving over a label never counts as moving over the window.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fit();

    int m_index;
    bool m_fits = false;
    bool m_pressed = false;
    std::optional<double> m_centre; // middle of a centred fitting box, in pixels
    QString m_tag;
};

} // namespace tavrel::about_window
