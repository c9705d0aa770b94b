// A picture control: a picture at its natural size whose left coordinate is a float of twips.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <string_view>

namespace form {

// Gives a compiled-in picture by its resource path; a null image means it cannot be decoded.
using PictureDecoder = QImage (*)(std::string_view resourcePath);

// Tests replace the decoder to see how start-up meets a broken picture; returns the previous one.
PictureDecoder setPictureDecoder(PictureDecoder decoder);

// Decodes through the current decoder; throws RuntimeError naming the picture if it fails.
QImage decodePicture(std::string_view resourcePath);

class PictureControl : public QWidget {
public:
    // `leftTwips` and `topTwips` place the picture's top-left pixel in its parent.
    PictureControl(const QImage& picture, float leftTwips, int topTwips, QWidget* parent);

    // Exactly the value last set, so repeated steps of a third of a pixel add up.
    float left() const { return m_left; }

    // Moves the picture sideways. A value that is not a finite number, or whose pixel
    // column lies beyond the coordinates a widget can take, is a failed set: it throws
    // RuntimeError and leaves the picture where it was.
    void setLeft(float twips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    float m_left; // twips
};

} // namespace form
