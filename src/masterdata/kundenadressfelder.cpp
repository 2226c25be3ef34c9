/*
 * Builds the customer frame of a document window on one grid: row 0 holds the label and the
 * customer choice, paired with the search button in a nested row when one is given, and rows 1 to
 * 6 hold a label and a read-only line edit for each address part. The function writes the six new
 * line edits into the caller's array, so the caller keeps them and can fill them later.
 */
#include "kundenadressfelder.h"

#include "feldbau.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvento::masterdata {

QGridLayout* KundenadresseAufbauen(QWidget* rahmen, QComboBox* kunde, QPushButton* suchen,
                                   std::array<QLineEdit*, 6>& adresse) {
    static const char* const beschriftungen[] = {"Anrede", "Name", "Vorname",
                                                 "Straße", "PLZ",  "Ort"};
    auto* raster = new QGridLayout(rahmen);
    raster->addWidget(shell::Beschriftung(QStringLiteral("Kunde"), kunde, rahmen), 0, 0);
    if (suchen) {
        auto* wahl = new QHBoxLayout;
        wahl->addWidget(kunde, 1);
        wahl->addWidget(suchen);
        raster->addLayout(wahl, 0, 1);
    } else {
        raster->addWidget(kunde, 0, 1, Qt::AlignLeft);
    }
    // Each field gets the objectName txtKunde(0) to txtKunde(5) in the order of beschriftungen;
    // ClickFocus lets a click focus the field but keeps it out of the tab chain.
    for (int i = 0; i < 6; ++i) {
        adresse[i] = shell::Zeile(QStringLiteral("txtKunde(%1)").arg(i), rahmen);
        adresse[i]->setReadOnly(true);
        adresse[i]->setFocusPolicy(Qt::ClickFocus);
        raster->addWidget(
            shell::Beschriftung(QString::fromUtf8(beschriftungen[i]), adresse[i], rahmen), i + 1,
            0);
        raster->addWidget(adresse[i], i + 1, 1);
    }
    // Only column 1 stretches, so the label column stays as wide as its longest label.
    raster->setColumnStretch(1, 1);
    return raster;
}

} // namespace kalvento::masterdata
