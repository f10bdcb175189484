#pragma once

#include <QByteArray>
#include <QImage>
#include <QLabel>

namespace talwen {

// A framed picture shown stretched to the box, kept as the JPEG bytes that go into a photo column.
class PhotoBox : public QLabel {
    Q_OBJECT
public:
    explicit PhotoBox(QWidget* parent = nullptr);

    // Opens the file chooser for JPEG pictures and shows the chosen picture. False when nothing was
    // chosen or the file is not a readable picture.
    bool upload();
    static QString fileFilter();
    // Reads a picture file for storing: turned upright by its EXIF orientation and scaled down to
    // MaxUploadSide pixels on its longer side. Photos already stored are shown as they are.
    bool loadFile(const QString& path);

    static constexpr int MaxUploadSide = 800;
    static constexpr int JpegQuality = 90;

    // Shows the picture stored in a photo column; empty bytes give an empty box.
    void setJpeg(const QByteArray& bytes);
    // The shown picture as JPEG bytes (the original bytes when it came from a JPEG), or empty.
    QByteArray jpeg() const;
    bool hasPicture() const { return !m_image.isNull(); }
    void clearPicture();
    QImage image() const { return m_image; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();

    QImage m_image;
    QByteArray m_jpeg;
};

} // namespace talwen
