/*
 * Builds the fixed-size about window: the program icon beside a column with the enlarged bold
 * title, the maker's details from Hersteller() and a web link, with an OK button below. The link
 * label rewrites its own rich text on hover to switch the underline on and off. It sends clicks to
 * WebseiteOeffnen instead of opening the link itself. Showing the window sets the status-line
 * text.
 */
#include "frmabout.h"

#include "frmmdi.h"
#include "programmumgebung.h"
#include "statuszeile.h"
#include "systemaufrufe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kalvento::shell {

frmAbout::frmAbout(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QString::fromUtf8(data::ProgrammTitel));
    setzeFesteGroesse(true);

    auto* bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("picLogo"));
    bild->setPixmap(ProgrammSymbol().pixmap(96, 96));

    auto* titel = new QLabel(QString::fromUtf8(data::ProgrammTitel), this);
    QFont schrift = titel->font();
    schrift.setBold(true);
    // The title is enlarged by a factor of 1.3, so a 9 pt font becomes 11.7 pt.
    schrift.setPointSizeF(schrift.pointSizeF() * 1.3);
    titel->setFont(schrift);

    const Herstellerangaben hersteller = Hersteller();
    auto* angaben = new QVBoxLayout;
    angaben->addWidget(titel);
    angaben->addSpacing(8);
    // Empty address parts are skipped, so no blank lines appear.
    for (const QString& zeile : {hersteller.name, hersteller.strasse, hersteller.ort}) {
        if (!zeile.isEmpty())
            angaben->addWidget(new QLabel(zeile, this));
    }
    // The telephone and fax lines appear only when a number is given.
    if (!hersteller.telefon.isEmpty())
        angaben->addWidget(new QLabel(QStringLiteral("Telefon: ") + hersteller.telefon, this));
    if (!hersteller.telefax.isEmpty())
        angaben->addWidget(new QLabel(QStringLiteral("Telefax: ") + hersteller.telefax, this));
    // The web-site line: underlined while the mouse is over it; a click opens the browser.
    const auto verweis = [adresse = hersteller.webseite.toHtmlEscaped()](bool unterstrichen) {
        return QStringLiteral("<a href=\"%1\" style=\"text-decoration:%2\">%1</a>")
            .arg(adresse, unterstrichen ? QStringLiteral("underline") : QStringLiteral("none"));
    };
    auto* web = new QLabel(verweis(false), this);
    web->setObjectName(QStringLiteral("lblWeb"));
    web->setTextFormat(Qt::RichText);
    web->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // With external links off, the click arrives only as linkActivated and goes to
    // WebseiteOeffnen.
    web->setOpenExternalLinks(false);
    connect(web, &QLabel::linkActivated, this, [](const QString&) { WebseiteOeffnen(); });
    connect(web, &QLabel::linkHovered, web,
            [web, verweis](const QString& link) { web->setText(verweis(!link.isEmpty())); });
    angaben->addWidget(web);
    angaben->addStretch(1);

    auto* oben = new QHBoxLayout;
    oben->addWidget(bild, 0, Qt::AlignTop);
    oben->addSpacing(12);
    oben->addLayout(angaben, 1);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    setzeStandardKnopf(ok);
    setzeEscSchliesst(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addSpacing(8);
    layout->addLayout(knoepfe);
}

void frmAbout::showEvent(QShowEvent* ereignis) {
    // The base handler runs before the status line is set.
    Kindfenster::showEvent(ereignis);
    StatuszeileSetzen(QStringLiteral("Information über das Programm"));
}

} // namespace kalvento::shell
