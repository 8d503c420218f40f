-- The sample product catalogue. The build turns this script into HalvexdB.db in
-- the program folder (tools/make_catalogue.cpp): every statement ends with a
-- semicolon at the end of a line; lines starting with two dashes are comments.
--
-- All products, model codes and prices are fictional. Rows are read in the order
-- in which they are inserted here, and that order gives each row its number:
-- several rules pick products by row number, so keep the rows in this order.
-- Prices in dollars: List > Var > Direct > Dealer (speakers also Large1 and
-- Large2, the prices for large quantities). Heights in rack units, weights in lbs.

-- tblGenerator: masking generators (at most 6 rows).
-- Row 1: the one-channel generator of the small systems (generator choices 1 and 2).
-- Row 2: the four-channel generator without a built-in scheduler (small choices 5
-- and 6; large system, generator options 1 and 2).
-- Row 3: the four-channel generator with a built-in level scheduler (small choice 7;
-- large system, generator option 3).
CREATE TABLE tblGenerator (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblGenerator (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('HRT5347K', 'One-channel masking generator, low-pass spectrum shaping', 1, 685.00, 376.75, 513.75, 582.25, 6.50);
INSERT INTO tblGenerator (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('DLV-KR36', 'Four-channel masking generator, 1/3 octave equalizers, two paging inputs', 2, 2450.00, 1347.50, 1837.50, 2082.50, 12.00);
INSERT INTO tblGenerator (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('DLV-KR36S', 'Four-channel masking generator with built-in level scheduler', 2, 2890.00, 1589.50, 2167.50, 2456.50, 12.50);

-- tblAmplifier: amplifiers (at most 10 rows). Power in watts.
-- Rows 1, 7, 2 and 3 carry the zone loads of the small systems: up to 35 W, 36 to
-- 60 W, 61 to 120 W and 121 to 240 W; heavier rows are the more powerful ones, since
-- the two-zone system gives both zones the heavier amplifier.
-- Row 4: the 120 W amplifier that takes the built-in generator (generator choices 3, 4).
-- Rows 1 and 5 are half-width units (drawn side by side in the rack).
-- Row 6: the two-channel amplifier of the large system; its Power sets the capacity
-- of one amplifier channel (200 W gives 120 W a channel).
-- Rows 1 and 7 are also the small amplifiers of a low-power large system (up to 42 W
-- and up to 72 W a zone).
CREATE TABLE tblAmplifier (model TEXT, Name TEXT, Power INTEGER, Channels INTEGER, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblAmplifier (model, Name, Power, Channels, Height, List, Dealer, Direct, Var, Weight) VALUES ('MA35H', '35 W half-width mixer amplifier, 25/70 V outputs', 35, 1, 1, 395.00, 217.25, 296.25, 335.75, 9.50);
INSERT INTO tblAmplifier (model, Name, Power, Channels, Height, List, Dealer, Direct, Var, Weight) VALUES ('MA120', '120 W amplifier, 25/70 V outputs', 120, 1, 2, 640.00, 352.00, 480.00, 544.00, 24.00);
INSERT INTO tblAmplifier (model, Name, Power, Channels, Height, List, Dealer, Direct, Var, Weight) VALUES ('MA240', '240 W amplifier, 25/70 V outputs', 240, 1, 2, 895.00, 492.25, 671.25, 760.75, 34.00);
INSERT INTO tblAmplifier (model, Name, Power, Channels, Height, List, Dealer, Direct, Var, Weight) VALUES ('TW365K', '120 W amplifier with BQX generator slot, five paging inputs', 120, 1, 2, 1150.00, 632.50, 862.50, 977.50, 26.00);
INSERT INTO tblAmplifier (model, Name, Power, Channels, Height, List, Dealer, Direct, Var, Weight) VALUES ('MA20H', '20 W half-width amplifier, 25/70 V outputs', 20, 1, 1, 310.00, 170.50, 232.50, 263.50, 7.50);
INSERT INTO tblAmplifier (model, Name, Power, Channels, Height, List, Dealer, Direct, Var, Weight) VALUES ('NV258', 'Two-channel 200 W amplifier for large systems', 200, 2, 2, 1480.00, 814.00, 1110.00, 1258.00, 38.00);
INSERT INTO tblAmplifier (model, Name, Power, Channels, Height, List, Dealer, Direct, Var, Weight) VALUES ('MA60', '60 W amplifier, 25/70 V outputs', 60, 1, 1, 475.00, 261.25, 356.25, 403.75, 14.00);

-- tblRack: wall rack cabinets (at most 30 rows). Height = usable rack units.
-- Door row n belongs to rack row n: keep tblRack and tblDoor row for row.
CREATE TABLE tblRack (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblRack (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRC-10', 'Wall rack cabinet, 10 rack units, 19 in., steel', 10, 520.00, 286.00, 390.00, 442.00, 38.00);
INSERT INTO tblRack (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRC-14', 'Wall rack cabinet, 14 rack units, 19 in., steel', 14, 610.00, 335.50, 457.50, 518.50, 46.00);
INSERT INTO tblRack (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRC-18', 'Wall rack cabinet, 18 rack units, 19 in., steel', 18, 705.00, 387.75, 528.75, 599.25, 55.00);
INSERT INTO tblRack (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRC-21', 'Wall rack cabinet, 21 rack units, 19 in., steel', 21, 780.00, 429.00, 585.00, 663.00, 62.00);
INSERT INTO tblRack (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRC-24', 'Wall rack cabinet, 24 rack units, 19 in., steel', 24, 860.00, 473.00, 645.00, 731.00, 70.00);
INSERT INTO tblRack (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRC-28', 'Wall rack cabinet, 28 rack units, 19 in., steel', 28, 955.00, 525.25, 716.25, 811.75, 82.00);
INSERT INTO tblRack (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRC-32', 'Wall rack cabinet, 32 rack units, 19 in., steel', 32, 1060.00, 583.00, 795.00, 901.00, 95.00);

-- tblDoor: front doors, one per rack row (door row = rack row).
CREATE TABLE tblDoor (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblDoor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRD-10', 'Locking front door for WRC-10, smoked acrylic', 10, 145.00, 79.75, 108.75, 123.25, 9.00);
INSERT INTO tblDoor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRD-14', 'Locking front door for WRC-14, smoked acrylic', 14, 170.00, 93.50, 127.50, 144.50, 11.00);
INSERT INTO tblDoor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRD-18', 'Locking front door for WRC-18, smoked acrylic', 18, 195.00, 107.25, 146.25, 165.75, 13.50);
INSERT INTO tblDoor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRD-21', 'Locking front door for WRC-21, smoked acrylic', 21, 215.00, 118.25, 161.25, 182.75, 15.00);
INSERT INTO tblDoor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRD-24', 'Locking front door for WRC-24, smoked acrylic', 24, 240.00, 132.00, 180.00, 204.00, 17.00);
INSERT INTO tblDoor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRD-28', 'Locking front door for WRC-28, smoked acrylic', 28, 265.00, 145.75, 198.75, 225.25, 19.50);
INSERT INTO tblDoor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WRD-32', 'Locking front door for WRC-32, smoked acrylic', 32, 290.00, 159.50, 217.50, 246.50, 22.00);

-- tblPanel: blank rack panels of the small systems (at most 4 rows).
-- Rows 1 to 4 are the 1, 2, 3 and 4 unit panels, in that order.
CREATE TABLE tblPanel (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblPanel (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('BP-1', 'Blank panel, 1 rack unit', 1, 14.00, 7.70, 10.50, 11.90, 1.00);
INSERT INTO tblPanel (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('BP-2', 'Blank panel, 2 rack units', 2, 19.00, 10.45, 14.25, 16.15, 1.80);
INSERT INTO tblPanel (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('BP-3', 'Blank panel, 3 rack units', 3, 24.00, 13.20, 18.00, 20.40, 2.60);
INSERT INTO tblPanel (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('BP-4', 'Blank panel, 4 rack units', 4, 29.00, 15.95, 21.75, 24.65, 3.40);

-- tblPanel1: blank rack panels of the large system (at most 4 rows), vented.
-- Rows 1 to 4 are the 1, 2, 3 and 4 unit panels, in that order.
CREATE TABLE tblPanel1 (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblPanel1 (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('BPV-1', 'Vented blank panel, 1 rack unit', 1, 18.00, 9.90, 13.50, 15.30, 1.00);
INSERT INTO tblPanel1 (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('BPV-2', 'Vented blank panel, 2 rack units', 2, 24.00, 13.20, 18.00, 20.40, 1.70);
INSERT INTO tblPanel1 (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('BPV-3', 'Vented blank panel, 3 rack units', 3, 30.00, 16.50, 22.50, 25.50, 2.40);
INSERT INTO tblPanel1 (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('BPV-4', 'Vented blank panel, 4 rack units', 4, 36.00, 19.80, 27.00, 30.60, 3.10);

-- tblZone: zone controls (at most 4 rows). They sit in the zone panels and take
-- no rack units; row 1 is the one the designs use.
CREATE TABLE tblZone (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblZone (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('ZC-100', 'Zone level control module', 0, 96.00, 52.80, 72.00, 81.60, 1.20);
INSERT INTO tblZone (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('ZC-100T', 'Zone level control module with timer input', 0, 148.00, 81.40, 111.00, 125.80, 1.30);
INSERT INTO tblZone (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('ZC-PG', 'Zone control with page/mask priority switch', 0, 124.00, 68.20, 93.00, 105.40, 1.30);

-- tblMisc: the eleven single items, exactly in this order:
-- 1 zone panel, 2 rack accessory kit (one per five rack devices), 3 power supply of
-- the Rave-Vezudu II maskers, 4 closed shelf, 5 open shelf, 6 mount of a full-width
-- amplifier, 7 mount of one or two half-width amplifiers, 8 external equalizer,
-- 9 generator built into the 120 W amplifier, 10 level scheduler, 11 rear rack
-- support of the large-system amplifiers. Rows 1 and 8 take rack units.
CREATE TABLE tblMisc (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('ZRS-6', 'Zone panel strip, holds six zone controls', 1, 210.00, 115.50, 157.50, 178.50, 4.50);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('RAK-5', 'Rack hardware kit: screws, cage nuts, cable ties (five devices)', 0, 24.00, 13.20, 18.00, 20.40, 0.50);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('VT28-75NR', 'Power supply, 28 V, for up to seven RZ3465-28FW maskers', 0, 165.00, 90.75, 123.75, 140.25, 3.00);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WSC-1', 'Closed wall shelf with locking cover', 0, 195.00, 107.25, 146.25, 165.75, 12.00);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('WSO-1', 'Open wall shelf', 0, 120.00, 66.00, 90.00, 102.00, 8.00);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('RMK-F', 'Rack mount kit for one full-width amplifier', 0, 58.00, 31.90, 43.50, 49.30, 1.50);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('RMK-H', 'Rack mount kit for one or two half-width amplifiers', 0, 64.00, 35.20, 48.00, 54.40, 1.80);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('FVD472', 'External 1/3 octave band equalizer', 1, 890.00, 489.50, 667.50, 756.50, 8.00);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('BQX', 'BQX masking generator, installed in the TW365K amplifier', 0, 520.00, 286.00, 390.00, 442.00, 0.80);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('LS-24', 'Level scheduler, clock-based automatic masking level control', 0, 430.00, 236.50, 322.50, 365.50, 2.00);
INSERT INTO tblMisc (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('NV258TQ', 'Rear rack support for NV258 amplifiers', 0, 72.00, 39.60, 54.00, 61.20, 2.50);

-- tblSpeaker: speakers (at most 10 rows). The row number is the speaker model
-- code of a zone:
-- 1 upward-facing masking speaker laid on the ceiling tiles, 2 and 3 paging horns
-- (2 the default), 4 masking speaker for raised access floors, 5 the standard
-- masking speaker (the default), 6 the low-profile masking speaker, 7 and 8 ceiling
-- paging speakers (7 the default), 9 the white masking speaker of open ceilings,
-- 10 a pendant paging speaker.
CREATE TABLE tblSpeaker (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Large1 REAL, Large2 REAL, Weight REAL);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('MS-8U', 'Masking speaker, 8 in., upward-facing, on ceiling tiles', 0, 58.00, 31.90, 43.50, 49.30, 39.44, 35.96, 3.20);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('HP-15', 'Paging horn, 15 W, weatherproof', 0, 92.00, 50.60, 69.00, 78.20, 62.56, 57.04, 4.00);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('HP-30', 'Paging horn, 30 W, re-entrant', 0, 138.00, 75.90, 103.50, 117.30, 93.84, 85.56, 6.50);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('MS-8F', 'Masking speaker, 8 in., for raised access floor cavities', 0, 66.00, 36.30, 49.50, 56.10, 44.88, 40.92, 3.40);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('MS-8', 'Masking speaker, 8 in., plenum mount, 1/2 W taps', 0, 52.00, 28.60, 39.00, 44.20, 35.36, 32.24, 3.00);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('MS-8LP', 'Low-profile masking speaker for shallow plenums', 0, 61.00, 33.55, 45.75, 51.85, 41.48, 37.82, 2.60);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('CP-8', 'Ceiling paging speaker, 8 in., tile mount', 0, 48.00, 26.40, 36.00, 40.80, 32.64, 29.76, 2.80);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('CP-4', 'Ceiling paging speaker, 4 in., with back box', 0, 74.00, 40.70, 55.50, 62.90, 50.32, 45.88, 2.20);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('MS-8W', 'Masking speaker, 8 in., white, for open ceilings', 0, 56.00, 30.80, 42.00, 47.60, 38.08, 34.72, 3.00);
INSERT INTO tblSpeaker (model, Name, Height, List, Dealer, Direct, Var, Large1, Large2, Weight) VALUES ('PS-6', 'Pendant paging speaker, 6 in., for open ceilings', 0, 118.00, 64.90, 88.50, 100.30, 80.24, 73.16, 4.80);

-- tblRZ3465: self-contained maskers (at most 6 rows).
-- Row 1: the masker of Rave-Vezudu II (any number, with VT28-75NR power supplies).
-- Row 2: the single masker of Rave-Vezudu I (AC powered).
CREATE TABLE tblRZ3465 (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblRZ3465 (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('RZ3465-28FW', 'Self-contained masker, 28 V, field wired', 0, 118.00, 64.90, 88.50, 100.30, 3.50);
INSERT INTO tblRZ3465 (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('RZ3465-NW', 'Self-contained masker with AC power cord', 0, 146.00, 80.30, 109.50, 124.10, 3.90);
INSERT INTO tblRZ3465 (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('RZ3465-28FWW', 'Self-contained masker, 28 V, field wired, white', 0, 124.00, 68.20, 93.00, 105.40, 3.50);

-- tblMonitor: monitor panels (at most 4 rows).
CREATE TABLE tblMonitor (model TEXT, Name TEXT, Height INTEGER, List REAL, Dealer REAL, Direct REAL, Var REAL, Weight REAL);
INSERT INTO tblMonitor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('MP-1', 'Monitor panel, speaker and level meter', 1, 285.00, 156.75, 213.75, 242.25, 5.00);
INSERT INTO tblMonitor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('MP-2', 'Monitor panel, speaker, meter and channel selector', 2, 365.00, 200.75, 273.75, 310.25, 7.50);
INSERT INTO tblMonitor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('MP-8', 'Eight-channel monitor panel with channel selector', 2, 540.00, 297.00, 405.00, 459.00, 8.50);
INSERT INTO tblMonitor (model, Name, Height, List, Dealer, Direct, Var, Weight) VALUES ('MP-TS', 'Monitor panel with test signal generator', 1, 330.00, 181.50, 247.50, 280.50, 5.50);

-- tblDate: the term date of the price list (first row), as yyyy-mm-dd.
CREATE TABLE tblDate (TermDate TEXT);
INSERT INTO tblDate (TermDate) VALUES ('2028-12-31');
-- tblSpeakerAcoustics: acoustic data of the speakers (at most 10 rows), row n for
-- the speaker of tblSpeaker row n. Typical values of each kind of speaker, not
-- measured data of a product: sensitivity (dB SPL at 1 m on the axis, lower tap)
-- and coverage angle (degrees between the -6 dB points; used with the pattern
-- "Per band") for the third-octave bands 100 Hz to 8 kHz, the usual mounting.
CREATE TABLE tblSpeakerAcoustics (Typical TEXT, Mounting TEXT, Pattern TEXT, Sens100 REAL, Sens125 REAL, Sens160 REAL, Sens200 REAL, Sens250 REAL, Sens315 REAL, Sens400 REAL, Sens500 REAL, Sens630 REAL, Sens800 REAL, Sens1000 REAL, Sens1250 REAL, Sens1600 REAL, Sens2000 REAL, Sens2500 REAL, Sens3150 REAL, Sens4000 REAL, Sens5000 REAL, Sens6300 REAL, Sens8000 REAL, Cov100 REAL, Cov125 REAL, Cov160 REAL, Cov200 REAL, Cov250 REAL, Cov315 REAL, Cov400 REAL, Cov500 REAL, Cov630 REAL, Cov800 REAL, Cov1000 REAL, Cov1250 REAL, Cov1600 REAL, Cov2000 REAL, Cov2500 REAL, Cov3150 REAL, Cov4000 REAL, Cov5000 REAL, Cov6300 REAL, Cov8000 REAL);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Up into plenum', 'Hemisphere', 70, 70, 70.7, 71.3, 72, 72, 72, 72, 71, 70, 69, 67.7, 66.3, 65, 63.3, 61.7, 60, 58, 56, 54, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Down', 'Narrow', 88, 88, 88.7, 89.3, 90, 90.3, 90.7, 91, 90.7, 90.3, 90, 89, 88, 87, 85.3, 83.7, 82, 80, 78, 76, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Down', 'Narrow', 88, 88, 88.7, 89.3, 90, 90.3, 90.7, 91, 90.7, 90.3, 90, 89, 88, 87, 85.3, 83.7, 82, 80, 78, 76, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Under floor', 'Per band', 74, 74, 74.7, 75.3, 76, 76.7, 77.3, 78, 77.3, 76.7, 76, 75.3, 74.7, 74, 72.7, 71.3, 70, 68.3, 66.7, 65, 180, 180, 180, 180, 180, 176.7, 173.3, 170, 163.3, 156.7, 150, 140, 130, 120, 113.3, 106.7, 100, 96.7, 93.3, 90);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Up into plenum', 'Per band', 74, 74, 74.7, 75.3, 76, 76.7, 77.3, 78, 77.3, 76.7, 76, 75.3, 74.7, 74, 72.7, 71.3, 70, 68.3, 66.7, 65, 180, 180, 180, 180, 180, 176.7, 173.3, 170, 163.3, 156.7, 150, 140, 130, 120, 113.3, 106.7, 100, 96.7, 93.3, 90);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Up into plenum', 'Hemisphere', 70, 70, 70.7, 71.3, 72, 72, 72, 72, 71, 70, 69, 67.7, 66.3, 65, 63.3, 61.7, 60, 58, 56, 54, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Down', 'Per band', 72, 72, 73, 74, 75, 76.3, 77.7, 79, 78.7, 78.3, 78, 77.7, 77.3, 77, 76.3, 75.7, 75, 73.7, 72.3, 71, 180, 180, 180, 180, 180, 173.3, 166.7, 160, 150, 140, 130, 120, 110, 100, 93.3, 86.7, 80, 76.7, 73.3, 70);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Down', 'Per band', 72, 72, 73, 74, 75, 76.3, 77.7, 79, 78.7, 78.3, 78, 77.7, 77.3, 77, 76.3, 75.7, 75, 73.7, 72.3, 71, 180, 180, 180, 180, 180, 173.3, 166.7, 160, 150, 140, 130, 120, 110, 100, 93.3, 86.7, 80, 76.7, 73.3, 70);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Up into plenum', 'Per band', 74, 74, 74.7, 75.3, 76, 76.7, 77.3, 78, 77.3, 76.7, 76, 75.3, 74.7, 74, 72.7, 71.3, 70, 68.3, 66.7, 65, 180, 180, 180, 180, 180, 176.7, 173.3, 170, 163.3, 156.7, 150, 140, 130, 120, 113.3, 106.7, 100, 96.7, 93.3, 90);
INSERT INTO tblSpeakerAcoustics (Typical, Mounting, Pattern, Sens100, Sens125, Sens160, Sens200, Sens250, Sens315, Sens400, Sens500, Sens630, Sens800, Sens1000, Sens1250, Sens1600, Sens2000, Sens2500, Sens3150, Sens4000, Sens5000, Sens6300, Sens8000, Cov100, Cov125, Cov160, Cov200, Cov250, Cov315, Cov400, Cov500, Cov630, Cov800, Cov1000, Cov1250, Cov1600, Cov2000, Cov2500, Cov3150, Cov4000, Cov5000, Cov6300, Cov8000) VALUES ('Yes', 'Down', 'Per band', 72, 72, 73, 74, 75, 76.3, 77.7, 79, 78.7, 78.3, 78, 77.7, 77.3, 77, 76.3, 75.7, 75, 73.7, 72.3, 71, 180, 180, 180, 180, 180, 173.3, 166.7, 160, 150, 140, 130, 120, 110, 100, 93.3, 86.7, 80, 76.7, 73.3, 70);
-- tblLabour: the firm's labour units, hours by kind (row 1 a speaker, 2 pulling
-- 100 ft of cable, 3 mounting and wiring a rack device) in three difficulty
-- columns. Placeholders for the firm to set from its own records, not
-- published figures.
CREATE TABLE tblLabour (Normal REAL, Difficult REAL, VeryDifficult REAL);
INSERT INTO tblLabour (Normal, Difficult, VeryDifficult) VALUES (0.5, 0.75, 1);
INSERT INTO tblLabour (Normal, Difficult, VeryDifficult) VALUES (1, 1.5, 2);
INSERT INTO tblLabour (Normal, Difficult, VeryDifficult) VALUES (0.5, 0.75, 1);
-- tblLabourRate: the crew rate an hour; project management and engineering in
-- per cent of the installation. Placeholders for the firm to set.
CREATE TABLE tblLabourRate (CrewRate REAL, ManagementPct REAL, EngineeringPct REAL);
INSERT INTO tblLabourRate (CrewRate, ManagementPct, EngineeringPct) VALUES (85, 5, 5);
