#include "common/ui/picturefiledialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

constexpr int kPreviewSide = 180;

} // namespace

PictureFileDialog::PictureFileDialog(QWidget* parent) : QFileDialog(parent), m_preview(new QLabel(this))
{
    // The desktop's own dialog has no room for the preview.
    setOption(QFileDialog::DontUseNativeDialog);
    m_preview->setObjectName(QStringLiteral("Apercu"));
    m_preview->setFixedSize(kPreviewSide, kPreviewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(m_preview, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    connect(this, &QFileDialog::currentChanged, this, &PictureFileDialog::showPreview);
    // A name typed in the box is a choice as much as a click in the list.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, &PictureFileDialog::showNamed);
}

void PictureFileDialog::showNamed(const QString& name)
{
    showPreview(name.isEmpty() ? QString() : directory().absoluteFilePath(name));
}

void PictureFileDialog::showPreview(const QString& path)
{
    QImage picture;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        // Large pictures are shrunk to fit; small ones keep their size.
        const QSize size = reader.size();
        const QSize room = m_preview->contentsRect().size();
        if (size.isValid() && (size.width() > room.width() || size.height() > room.height()))
            reader.setScaledSize(size.scaled(room, Qt::KeepAspectRatio));
        picture = reader.read();
    }
    if (picture.isNull())
        m_preview->clear();
    else
        m_preview->setPixmap(QPixmap::fromImage(picture));
}

#include "moc_picturefiledialog.cpp"
