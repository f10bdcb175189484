#include "photobox.h"

#include "dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace talwen {

PhotoBox::PhotoBox(QWidget* parent)
    : QLabel(parent) {
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(16, 16);
}

QString PhotoBox::fileFilter() {
    // Cameras name their files in upper case; the file system tells the cases apart.
    return QStringLiteral("Jpg|*.jpg *.JPG *.jpeg *.JPEG");
}

bool PhotoBox::upload() {
    const QString path = FileDialogs::openFile(this, fileFilter());
    if (path.isEmpty())
        return false;
    return loadFile(path);
}

bool PhotoBox::loadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A camera stores the picture as taken and notes the turn in its EXIF data; apply the turn here so
    // the stored photo stands upright everywhere it is shown or printed.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    const bool tooLarge = qMax(image.width(), image.height()) > MaxUploadSide;
    if (tooLarge)
        image = image.scaled(MaxUploadSide, MaxUploadSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_image = image;
    // A JPEG of a fitting size and upright as stored is kept byte for byte; anything else is stored
    // re-encoded as JPEG.
    m_jpeg = bytes.startsWith("\xFF\xD8") && !turned && !tooLarge ? bytes : QByteArray();
    render();
    return true;
}

void PhotoBox::setJpeg(const QByteArray& bytes) {
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        clearPicture();
        return;
    }
    m_image = image;
    m_jpeg = bytes;
    render();
}

QByteArray PhotoBox::jpeg() const {
    if (m_image.isNull())
        return {};
    if (!m_jpeg.isEmpty())
        return m_jpeg;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    m_image.save(&buffer, "JPG", JpegQuality);
    return out;
}

void PhotoBox::clearPicture() {
    m_image = QImage();
    m_jpeg.clear();
    clear();
}

void PhotoBox::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    render();
}

void PhotoBox::render() {
    if (m_image.isNull())
        return;
    setPixmap(QPixmap::fromImage(
        m_image.scaled(contentsRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

} // namespace talwen
