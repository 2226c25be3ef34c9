-- Stored queries without parameters. Each is a view, so the program can read it like a
-- table and filter it ("SELECT * FROM qryKundenAnzeigen WHERE KundenNr = ?").
-- Every computed column has a comment line saying what it computes.

-- Customers with their salutation and payment-term texts, by number.
CREATE VIEW qryKundenAnzeigen AS
SELECT k.KundenNr AS KundenNr, a.Anrede AS Anrede, k.Name AS Name, k.Vorname AS Vorname,
       k.Strasse AS Strasse, k.plz AS plz, k.Ort AS Ort, k.Telefon AS Telefon,
       k.Telefax AS Telefax, k.Bemerkung AS Bemerkung, k.AnredeID AS AnredeID,
       k.ZahlungsbedingungID AS ZahlungsbedingungID, z.Zahlungsbedingung AS Zahlungsbedingung,
       z.Skontotage AS Skontotage, k.DatumAnlage AS DatumAnlage,
       k.DatumAenderung AS DatumAenderung, k.Anwender AS Anwender
FROM Kunden k
LEFT JOIN Anreden a ON a.AnredeID = k.AnredeID
LEFT JOIN Zahlungsbedingungen z ON z.ZahlungsbedingungID = k.ZahlungsbedingungID
ORDER BY k.KundenNr;

-- Postcodes with town and dialling code.
CREATE VIEW qryPLZOrt AS
SELECT p.plz AS plz, p.Ort AS Ort, p.Vorwahl AS Vorwahl
FROM PLZ p
ORDER BY p.plz;

-- The company record with its sector's text.
CREATE VIEW qryAdressenAnzeigen AS
SELECT a.Anrede AS Anrede, a.Name AS Name, a.Strasse AS Strasse, a.Ortsteil AS Ortsteil,
       a.plz AS plz, a.Ort AS Ort, a.Postfach AS Postfach, a.Region AS Region,
       a.Telefon AS Telefon, a.Telefax AS Telefax, a.EMail AS EMail, a.Internet AS Internet,
       a.Bank AS Bank, a.Blz AS Blz, a.Konto AS Konto, a.UStNr AS UStNr, a.logo AS logo,
       a.Bemerkungen AS Bemerkungen, a.BranchenID AS BranchenID, b.Bezeichnung AS Bezeichnung,
       a.Steuernummer AS Steuernummer, a.IBAN AS IBAN, a.BIC AS BIC,
       a.Steuerbefreiung AS Steuerbefreiung, a.Ansprechpartner AS Ansprechpartner,
       a.ElektronischeAdresse AS ElektronischeAdresse, a.Land AS Land,
       -- Zahlungsbedingung: the company record has no payment term of its own, so it is empty
       NULL AS Zahlungsbedingung
FROM Adressen a
LEFT JOIN Branchen b ON b.BranchenID = a.BranchenID
ORDER BY a.ID;

-- Work report positions in report and position order.
CREATE VIEW qryArbeitspositionenAnzeigen AS
SELECT p.ArbeitsNr AS ArbeitsNr, p.ArbeitsJahr AS ArbeitsJahr, p.Position AS Position,
       p.Datum AS Datum, p.Beginn AS Beginn, p.Ende AS Ende, p.AnzahlStunden AS AnzahlStunden,
       p.Kostenmit AS Kostenmit, p.KostenOhne AS KostenOhne, p.Taetigkeit AS Taetigkeit,
       p.Stundenlohn AS Stundenlohn, p.KlassenID AS KlassenID, p.ProjektID AS ProjektID,
       p.PositionID AS PositionID
FROM ArbeitsPositionen p
ORDER BY p.ArbeitsJahr, p.ArbeitsNr, p.Position;

-- The value of each invoice position: the one place where a position is valued. Only the
-- columns the value needs, so totals over many invoices read the narrow index
-- RechnungsPositionen_Werte instead of the rows. Values are exact cents (kv_cent), as the
-- invoicing's money rule computes them.
CREATE VIEW qryRechnungsPositionenNetto AS
SELECT n.RechnungsNr AS RechnungsNr, n.RechnungsJahr AS RechnungsJahr, n.Position AS Position,
       n.AnzahlStunden AS AnzahlStunden, n.MwSt AS MwSt, n.Cent AS Cent,
       -- Gesamt: the net value in euros (Cent / 100)
       n.Cent / 100.0 AS Gesamt
FROM (SELECT p.RechnungsNr AS RechnungsNr, p.RechnungsJahr AS RechnungsJahr,
             p.Position AS Position, p.AnzahlStunden AS AnzahlStunden, p.MwSt AS MwSt,
             -- Cent: net value in whole cents: quantity x (day rate when charged by day, else hourly rate) x (100 - discount in percent) / 100, exact and rounded once half away from zero
             kv_cent(IFNULL(p.AnzahlStunden, 0),
                     CASE WHEN p.TagesPauschaleJN = 1 THEN IFNULL(p.Tagespauschale, 0)
                          ELSE IFNULL(p.Stundenlohn, 0) END,
                     100 - IFNULL(p.Rabatt, 0), 0.01) AS Cent
      FROM RechnungsPositionen p) n;

CREATE VIEW qryRechnungsPositionenWert AS
SELECT n.RechnungsNr AS RechnungsNr, n.RechnungsJahr AS RechnungsJahr, n.Position AS Position,
       n.AnzahlStunden AS AnzahlStunden, n.MwSt AS MwSt, n.Gesamt AS Gesamt,
       -- MwStAnteil: VAT at the position's own rate, Gesamt x MwSt / 100 (whether the invoice shows VAT is decided by its header)
       n.Gesamt * IFNULL(n.MwSt, 0) / 100.0 AS MwStAnteil
FROM qryRechnungsPositionenNetto n;

-- Position values with the invoice's VAT and sign and the header values the statistics
-- select by. The headers are read first (CROSS JOIN keeps that order), so a selection by
-- user or invoice reaches only the positions of the chosen invoices.
CREATE VIEW qryRechnungsPositionenUmsatz AS
SELECT w.RechnungsNr, w.RechnungsJahr AS RechnungsJahr, w.Position AS Position,
       w.AnzahlStunden AS AnzahlStunden, w.MwSt AS MwSt, w.Gesamt AS Gesamt,
       k.MwStJN AS MwStJN,
       -- MwStBetrag: VAT of the position (MwStAnteil) when the invoice shows VAT; else 0
       CASE WHEN k.MwStJN = 1 THEN w.MwStAnteil ELSE 0 END AS MwStBetrag,
       -- Vorzeichen: -1 for a credit note, which reduces revenue; else 1
       CASE WHEN k.GutschriftJN = 1 THEN -1 ELSE 1 END AS Vorzeichen,
       k.Monat AS RechnungsMonat, k.GutschriftJN AS GutschriftJN, k.GebuchtJN AS GebuchtJN,
       k.Buchungsdatum AS Buchungsdatum,
       k.Verarbeitungsstatus AS Verarbeitungsstatus, k.Anwender AS Anwender
FROM RechnungsKopf k
CROSS JOIN qryRechnungsPositionenWert w ON w.RechnungsJahr = k.RechnungsJahr AND w.RechnungsNr = k.RechnungsNr;

-- Invoice positions as the invoice editor lists them, in position order, with their net
-- value (Gesamt), the invoice's VAT mark and the position's VAT.
CREATE VIEW qryRechnungsPositionenAnzeigen AS
SELECT p.RechnungsNr AS RechnungsNr, p.RechnungsJahr AS RechnungsJahr, p.Position AS Position,
       p.AnzahlStunden AS AnzahlStunden, p.Stundenlohn AS Stundenlohn,
       p.Tagespauschale AS Tagespauschale, p.TagesPauschaleJN AS TagesPauschaleJN,
       p.Rabatt AS Rabatt, p.Waehrung AS Waehrung, p.Taetigkeit AS Taetigkeit, p.MwSt AS MwSt,
       p.OhneBerechnung AS OhneBerechnung, u.Gesamt AS Gesamt, u.MwStJN AS MwStJN,
       u.MwStBetrag AS MwStBetrag, u.GutschriftJN AS GutschriftJN,
       u.Verarbeitungsstatus AS Verarbeitungsstatus, u.Anwender AS Anwender
FROM RechnungsPositionen p
JOIN qryRechnungsPositionenUmsatz u
     ON u.RechnungsJahr = p.RechnungsJahr AND u.RechnungsNr = p.RechnungsNr AND u.Position = p.Position
ORDER BY p.RechnungsJahr, p.RechnungsNr, p.Position;

-- Travel costs of invoices with their price. The one place where travel costs are priced.
CREATE VIEW qryFahrkostenAnzeigen AS
SELECT g.RechnungsNr AS RechnungsNr, g.RechnungsJahr AS RechnungsJahr,
       g.AnzahlFahrten AS AnzahlFahrten, g.Kilometerbetrag AS Kilometerbetrag,
       g.GefahreneKilometer AS GefahreneKilometer, g.Positionstext AS Positionstext,
       g.Tag AS Tag, g.Monat AS Monat, g.Cent AS Cent,
       -- FahrPreis: the price in euros (Cent / 100)
       g.Cent / 100.0 AS FahrPreis
FROM (SELECT f.RechnungsNr AS RechnungsNr, f.RechnungsJahr AS RechnungsJahr,
             f.AnzahlFahrten AS AnzahlFahrten, f.Kilometerbetrag AS Kilometerbetrag,
             f.GefahreneKilometer AS GefahreneKilometer, f.Positionstext AS Positionstext,
             f.Tag AS Tag, f.Monat AS Monat,
             -- Cent: price in whole cents: trips (1 when empty) x kilometres driven x amount per kilometre, exact and rounded once
             kv_cent(IFNULL(f.AnzahlFahrten, 1), IFNULL(f.GefahreneKilometer, 0),
                     IFNULL(f.Kilometerbetrag, 0)) AS Cent
      FROM Fahrkosten f) g;

-- The amounts of each invoice in whole cents by the invoicing's money rule; both are empty
-- when the invoice charges nothing (no position, no charged travel costs). Positions bear
-- their own rate, charged travel costs the invoice's rate (the standard rate 19 when the
-- header names none); without VAT everything stands at rate 0. The VAT is grouped per rate:
-- the VAT of a rate is its net sum x rate, rounded once. Each invoice is valued on its own
-- through the keys, so a selection of invoices reads only their rows.
CREATE VIEW qryRechnungsBetraege AS
SELECT k.RechnungsJahr AS RechnungsJahr, k.RechnungsNr AS RechnungsNr,
       -- NettoCent: net of positions and charged travel costs
       (SELECT SUM(s.NettoCent) FROM (
            SELECT SUM(n.Cent) AS NettoCent FROM qryRechnungsPositionenNetto n
            WHERE n.RechnungsJahr = k.RechnungsJahr AND n.RechnungsNr = k.RechnungsNr
            UNION ALL
            SELECT f.Cent AS NettoCent FROM qryFahrkostenAnzeigen f
            WHERE f.RechnungsJahr = k.RechnungsJahr AND f.RechnungsNr = k.RechnungsNr
              AND k.FahrtkostenJN = 1) s) AS NettoCent,
       -- MwStCent: the VAT, the sum over the rates of the rate's net sum x rate / 100, each rounded once
       (SELECT SUM(s.MwStCent)
        FROM (SELECT kv_cent(SUM(z.Cent), z.Satz, 0.0001) AS MwStCent
              FROM (SELECT
                           -- Satz: the position's rate, 0 without VAT
                           CASE WHEN k.MwStJN = 1 THEN IFNULL(n.MwSt, 0) ELSE 0 END AS Satz,
                           n.Cent AS Cent
                    FROM qryRechnungsPositionenNetto n
                    WHERE n.RechnungsJahr = k.RechnungsJahr AND n.RechnungsNr = k.RechnungsNr
                    UNION ALL
                    SELECT
                           -- Satz: the invoice's rate (19 when empty), 0 without VAT
                           CASE WHEN k.MwStJN <> 1 THEN 0
                                WHEN TRIM(IFNULL(k.MwSt, '')) = '' THEN 19
                                ELSE CAST(REPLACE(TRIM(k.MwSt), ',', '.') AS REAL) END AS Satz,
                           f.Cent AS Cent
                    FROM qryFahrkostenAnzeigen f
                    WHERE f.RechnungsJahr = k.RechnungsJahr AND f.RechnungsNr = k.RechnungsNr
                      AND k.FahrtkostenJN = 1) z
              GROUP BY z.Satz) s) AS MwStCent
FROM RechnungsKopf k;

-- Invoices with their customer, found by the invoice text "Jahr-Nr".
CREATE VIEW qryRechnungsDaten AS
SELECT
       -- RechnungsNr1: the invoice text, year "-" number, e.g. 2010-12
       CAST(k.RechnungsJahr AS TEXT) || '-' || CAST(k.RechnungsNr AS TEXT) AS RechnungsNr1,
       k.RechnungsNr AS RechnungsNr, k.RechnungsJahr AS RechnungsJahr, k.KundenNr AS KundenNr,
       a.Anrede AS Anrede, c.Name AS Name, c.Vorname AS Vorname, c.Strasse AS Strasse,
       c.plz AS plz, c.Ort AS Ort, k.Verarbeitungsstatus AS Verarbeitungsstatus,
       k.GutschriftJN AS GutschriftJN
FROM RechnungsKopf k
LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr
LEFT JOIN Anreden a ON a.AnredeID = c.AnredeID
ORDER BY k.RechnungsJahr, k.RechnungsNr;
