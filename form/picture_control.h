// A picture control: a picture at its natural size whose left coordinate is a float of twips,
// drawn from its double-resolution twin on screens of device pixel ratio 2.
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

// Whether `widget` lies on a screen with the pixels for double-resolution pictures: a device
// pixel ratio above 1.5.
bool showsDoublePictures(const QWidget& widget);

// The picture's twin with twice the pixels each way, by Qt's "@2x" naming
// (":/assets/doroga@2x.jpg"), decoded as above if `widget` shows double-resolution pictures;
// otherwise, or if the program holds no twin, a null image. So at scale 1 nothing more is
// decoded or kept than the pictures themselves.
QImage decodeDoublePicture(std::string_view resourcePath, const QWidget& widget);

class PictureControl : public QWidget {
public:
    // `leftTwips` and `topTwips` place the picture's top-left pixel in its parent. The control
    // takes the size of `picture`; `doublePicture`, twice as large each way or null, is drawn
    // over the same logical pixels where the screen has the pixels for it.
    PictureControl(const QImage& picture, const QImage& doublePicture, float leftTwips, int topTwips, QWidget* parent);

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
    QPixmap m_doublePicture; // null if there is none
    float m_left;            // twips
};

} // namespace form
