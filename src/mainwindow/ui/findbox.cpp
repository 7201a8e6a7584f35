/*
 * Builds the non-modal find dialog: a labelled text box beside a column of Suivant and Annuler
 * buttons, fixed at its laid-out size. Suivant is the default button, emits findNext with the
 * current text, and is enabled only while that text is not empty; Annuler rejects the dialog.
 */
#include "mainwindow/ui/findbox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FindBox::FindBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Rechercher"));
    setModal(false);

    auto* label = new QLabel(QStringLiteral("&Rechercher :"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_text->setMinimumWidth(220);
    label->setBuddy(m_text);

    m_next = new QPushButton(QStringLiteral("&Suivant"), this);
    m_next->setObjectName(QStringLiteral("FindNext"));
    m_next->setDefault(true);
    // Starts disabled because the box starts empty and textChanged has not been emitted yet.
    m_next->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("FindCancel"));

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_text, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addLayout(buttons);
    layout->setAlignment(row, Qt::AlignTop);
    // The size is fixed only after every widget is in the layout, so sizeHint takes all of them
    // into account.
    setFixedSize(sizeHint());

    // As the system find box does, nothing can be searched for an empty text.
    connect(m_text, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_next->setEnabled(!t.isEmpty()); });
    connect(m_next, &QPushButton::clicked, this, [this] { emit findNext(m_text->text()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindBox::text() const
{
    return m_text->text();
}

#include "moc_findbox.cpp"
