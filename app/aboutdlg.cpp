/*
 * Lays the box out as a single row and fixes its size; every widget has the dialog as its parent
 * and is deleted with it.
 */
#include "app/aboutdlg.h"

#include "app/resource.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About lumEditor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(ICON_PATH("lumeditor"))).pixmap(32, 32));
    auto* text = new QLabel(tr("DVK lumEditor Version %1").arg(QStringLiteral(LUM_VERSION)), this);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 12, 12, 12);
    layout->setSpacing(14);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    layout->addWidget(ok, 0, Qt::AlignTop);
    // Comes after the layout is filled, as the hint is computed from it. The larger value wins in
    // each direction: a hint of 300 x 110 gives 380 x 110.
    setFixedSize(sizeHint().expandedTo(QSize(380, 90)));
}
