#pragma once

#include <QFileDialog>

class QLabel;

// The file dialog of Qt's own drawing, with a preview of the picture whose
// file is chosen or named beside its list of files.
class PictureFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit PictureFileDialog(QWidget* parent = nullptr);

    QLabel* preview() const { return m_preview; }

private:
    void showPreview(const QString& path);
    void showNamed(const QString& name);

    QLabel* m_preview;
};
