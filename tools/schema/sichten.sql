-- Stored queries without parameters. Each is a view, so the program can read it like a
-- table and filter it ("SELECT * FROM qryKundenAnzeigen WHERE KundenNr = ?").
-- Every computed column has a comment line saying what it computes.

-- Customers with their salutation and payment-term texts, by number.
CREATE VIEW qryKundenAnzeigen AS
SELECT k.KundenNr, a.Anrede, k.Name, k.Vorname, k.Strasse, k.plz, k.Ort, k.Telefon,
       k.Telefax, k.Bemerkung, k.AnredeID, k.ZahlungsbedingungID, z.Zahlungsbedingung,
       z.Skontotage, k.DatumAnlage, k.DatumAenderung, k.Anwender
FROM Kunden k
LEFT JOIN Anreden a ON a.AnredeID = k.AnredeID
LEFT JOIN Zahlungsbedingungen z ON z.ZahlungsbedingungID = k.ZahlungsbedingungID
ORDER BY k.KundenNr;

-- Postcodes with town and dialling code.
CREATE VIEW qryPLZOrt AS
SELECT p.plz, p.Ort, p.Vorwahl
FROM PLZ p
ORDER BY p.plz;

-- The company record with its sector's text.
CREATE VIEW qryAdressenAnzeigen AS
SELECT a.Anrede, a.Name, a.Strasse, a.Ortsteil, a.plz, a.Ort, a.Postfach, a.Region,
       a.Telefon, a.Telefax, a.EMail, a.Internet, a.Bank, a.Blz, a.Konto, a.UStNr, a.logo,
       a.Bemerkungen, a.BranchenID, b.Bezeichnung,
       -- Zahlungsbedingung: the company record has no payment term of its own, so it is empty
       NULL AS Zahlungsbedingung
FROM Adressen a
LEFT JOIN Branchen b ON b.BranchenID = a.BranchenID
ORDER BY a.rowid;

-- Work report positions in report and position order.
CREATE VIEW qryArbeitspositionenAnzeigen AS
SELECT p.ArbeitsNr, p.ArbeitsJahr, p.Position, p.Datum, p.Beginn, p.Ende, p.AnzahlStunden,
       p.Kostenmit, p.KostenOhne, p.Taetigkeit, p.Stundenlohn, p.KlassenID, p.ProjektID,
       p.PositionID
FROM ArbeitsPositionen p
ORDER BY p.ArbeitsJahr, p.ArbeitsNr, p.Position;

-- The value of each invoice position: the one place where a position is valued. Only the
-- columns the value needs, so totals over many invoices read the narrow index
-- RechnungsPositionen_Werte instead of the rows.
CREATE VIEW qryRechnungsPositionenNetto AS
SELECT p.RechnungsNr, p.RechnungsJahr, p.Position, p.AnzahlStunden, p.MwSt,
       -- Gesamt: net value: quantity x (day rate when charged by day, else hourly rate) less the discount in percent
       IFNULL(p.AnzahlStunden, 0)
           * (CASE WHEN p.TagesPauschaleJN = 1 THEN IFNULL(p.Tagespauschale, 0) ELSE IFNULL(p.Stundenlohn, 0) END)
           * (1 - IFNULL(p.Rabatt, 0) / 100.0) AS Gesamt
FROM RechnungsPositionen p;

CREATE VIEW qryRechnungsPositionenWert AS
SELECT n.RechnungsNr, n.RechnungsJahr, n.Position, n.AnzahlStunden, n.MwSt, n.Gesamt,
       -- MwStAnteil: VAT at the position's own rate, Gesamt x MwSt / 100 (whether the invoice shows VAT is decided by its header)
       n.Gesamt * IFNULL(n.MwSt, 0) / 100.0 AS MwStAnteil
FROM qryRechnungsPositionenNetto n;

-- Position values with the invoice's VAT and sign and the header values the statistics
-- select by. The headers are read first (CROSS JOIN keeps that order), so a selection by
-- user or invoice reaches only the positions of the chosen invoices.
CREATE VIEW qryRechnungsPositionenUmsatz AS
SELECT w.RechnungsNr, w.RechnungsJahr, w.Position, w.AnzahlStunden, w.MwSt, w.Gesamt,
       k.MwStJN,
       -- MwStBetrag: VAT of the position (MwStAnteil) when the invoice shows VAT; else 0
       CASE WHEN k.MwStJN = 1 THEN w.MwStAnteil ELSE 0 END AS MwStBetrag,
       -- Vorzeichen: -1 for a credit note, which reduces revenue; else 1
       CASE WHEN k.GutschriftJN = 1 THEN -1 ELSE 1 END AS Vorzeichen,
       k.Monat AS RechnungsMonat, k.GutschriftJN, k.GebuchtJN, k.Buchungsdatum,
       k.Verarbeitungsstatus, k.Anwender
FROM RechnungsKopf k
CROSS JOIN qryRechnungsPositionenWert w ON w.RechnungsJahr = k.RechnungsJahr AND w.RechnungsNr = k.RechnungsNr;

-- Invoice positions as the invoice editor lists them, in position order, with their net
-- value (Gesamt), the invoice's VAT mark and the position's VAT.
CREATE VIEW qryRechnungsPositionenAnzeigen AS
SELECT p.RechnungsNr, p.RechnungsJahr, p.Position, p.AnzahlStunden, p.Stundenlohn,
       p.Tagespauschale, p.TagesPauschaleJN, p.Rabatt, p.Waehrung, p.Taetigkeit, p.MwSt,
       p.OhneBerechnung, u.Gesamt, u.MwStJN, u.MwStBetrag, u.GutschriftJN,
       u.Verarbeitungsstatus, u.Anwender
FROM RechnungsPositionen p
JOIN qryRechnungsPositionenUmsatz u
     ON u.RechnungsJahr = p.RechnungsJahr AND u.RechnungsNr = p.RechnungsNr AND u.Position = p.Position
ORDER BY p.RechnungsJahr, p.RechnungsNr, p.Position;

-- Travel costs of invoices with their price. The one place where travel costs are priced.
CREATE VIEW qryFahrkostenAnzeigen AS
SELECT f.RechnungsNr, f.RechnungsJahr, f.AnzahlFahrten, f.Kilometerbetrag,
       f.GefahreneKilometer, f.Positionstext, f.Tag, f.Monat,
       -- FahrPreis: trips (1 when empty) x kilometres driven x amount per kilometre
       IFNULL(f.AnzahlFahrten, 1) * IFNULL(f.GefahreneKilometer, 0) * IFNULL(f.Kilometerbetrag, 0) AS FahrPreis
FROM Fahrkosten f;

-- Invoices with their customer, found by the invoice text "Jahr-Nr".
CREATE VIEW qryRechnungsDaten AS
SELECT
       -- RechnungsNr1: the invoice text, year "-" number, e.g. 2010-12
       CAST(k.RechnungsJahr AS TEXT) || '-' || CAST(k.RechnungsNr AS TEXT) AS RechnungsNr1,
       k.RechnungsNr, k.RechnungsJahr, k.KundenNr, a.Anrede, c.Name, c.Vorname, c.Strasse,
       c.plz, c.Ort, k.Verarbeitungsstatus, k.GutschriftJN
FROM RechnungsKopf k
LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr
LEFT JOIN Anreden a ON a.AnredeID = c.AnredeID
ORDER BY k.RechnungsJahr, k.RechnungsNr;
