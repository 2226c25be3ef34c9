#pragma once
// The user selection of the overviews: an administrator may look at any user's data, every
// other user only at their own.
//
//     AnwenderauswahlFuellen(cmbMitarbeiter);          // when the window loads
//     const QString anwender = GewaehlterAnwender(cmbMitarbeiter);   // for the query
//
// For a user without administrator rights the list holds only the logged-in user and is
// disabled, and GewaehlterAnwender gives the logged-in user whatever the list shows, so no
// path through the window reads another user's rows.

#include <QString>

class QComboBox;

namespace kalvento::workreports {

// Fills the list with every user name (administrators) or only the logged-in user (others),
// presets the logged-in user and enables the list only for an administrator.
void AnwenderauswahlFuellen(QComboBox* liste);

// The user whose data the window shows.
QString GewaehlterAnwender(const QComboBox* liste);

} // namespace kalvento::workreports
