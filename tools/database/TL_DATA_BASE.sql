-- The game database: teams, players, countries and the shop's assets.
-- Texts are stored as ISO-8859-15; tl_makedb converts this UTF-8 file.
-- ID carries no uniqueness constraint: the loader keeps the last row of an id.
BEGIN TRANSACTION;

CREATE TABLE TEAM (ID INTEGER, NAME TEXT);
CREATE TABLE COUNTRIES (ID INTEGER, COUNTRYS TEXT);
CREATE TABLE PLAYER (
    ID INTEGER, NAME TEXT, FORENAME TEXT, NICKNAME TEXT, NUMBER INTEGER, AGE INTEGER, CITY TEXT,
    COUNTRY TEXT, TEAM_ID INTEGER, POSITION TEXT, f_ConditionBase TEXT, f_CurrentCondition TEXT);
CREATE TABLE ASSETS (
    ID INTEGER, Name TEXT, "Desc" TEXT, Type TEXT, ResourcePath TEXT, GUIImg TEXT, GUIImgMouseOver TEXT,
    BrandImage TEXT, ModifierType TEXT, ModifierValue INTEGER, Credits INTEGER, Color TEXT,
    "Default" INTEGER, Achievement INTEGER);
CREATE TABLE USERASSETS (AssetID INTEGER);

INSERT INTO TEAM VALUES (1, 'Nordhafen Wellenbrecher');
INSERT INTO TEAM VALUES (2, 'Südstadt Füchse');

INSERT INTO COUNTRIES VALUES (1, 'Deutschland');
INSERT INTO COUNTRIES VALUES (2, 'Österreich');
INSERT INTO COUNTRIES VALUES (3, 'Schweiz');

-- POSITION: "1" keeper, "-1" outside player, other numbers field positions.
INSERT INTO PLAYER VALUES (1, 'Brandt', 'Jonas', 'Wand', 1, 29, 'Nordhafen', 'Deutschland', 1, '1', '0.9', '0.9');
INSERT INTO PLAYER VALUES (2, 'Keller', 'Tim', 'Blitz', 7, 24, 'Nordhafen', 'Deutschland', 1, '2', '0.8', '0.75');
INSERT INTO PLAYER VALUES (3, 'Weiß', 'Lukas', 'Kanone', 9, 27, 'Kiel', 'Deutschland', 1, '-1', '0.85', '0.8');
INSERT INTO PLAYER VALUES (4, 'Hofer', 'Matthias', 'Krake', 12, 31, 'Graz', 'Österreich', 2, '1', '0.88', '0.7');
INSERT INTO PLAYER VALUES (5, 'Graf', 'Nico', 'Pfeil', 5, 22, 'Basel', 'Schweiz', 2, '3', '0.7', '0.7');
INSERT INTO PLAYER VALUES (6, 'Strauß', 'Felix', 'Hammer', 11, 26, 'Südstadt', 'Deutschland', 2, '4', '0.75', '0.72');

-- Assets: Name and Color hold text keys; one Default row per type; ids 3 and 10 are the platinum rewards.
INSERT INTO ASSETS VALUES (1, 'ASSET_TRICOT_CLASSIC', 'ASSET_TRICOT_CLASSIC_DESC', 'TRICOT', 'tricot_classic_dif.dds',
    'gui\images\shop\tricot_classic.tga', 'gui\images\shop\tricot_classic_mo.tga', '', '', 0, 0, 'COLOR_WHITE', 1, 0);
INSERT INTO ASSETS VALUES (2, 'ASSET_TRICOT_STRIPES', 'ASSET_TRICOT_STRIPES_DESC', 'TRICOT', 'tricot_stripes_dif.dds',
    'gui\images\shop\tricot_stripes.tga', 'gui\images\shop\tricot_stripes_mo.tga', 'gui\images\shop\brand_nordwind.tga', '', 0, 150, 'COLOR_BLUE', 0, 0);
INSERT INTO ASSETS VALUES (3, 'ASSET_TRICOT_PLATINUM', 'ASSET_TRICOT_PLATINUM_DESC', 'TRICOT', 'tricot_platinum_dif.dds',
    'gui\images\shop\tricot_platinum.tga', 'gui\images\shop\tricot_platinum_mo.tga', '', '', 0, 0, 'COLOR_SILVER', 0, 1);
INSERT INTO ASSETS VALUES (4, 'ASSET_TRICOT_FLAME', 'ASSET_TRICOT_FLAME_DESC', 'TRICOT', 'tricot_flame_dif.dds',
    'gui\images\shop\tricot_flame.tga', 'gui\images\shop\tricot_flame_mo.tga', 'gui\images\shop\brand_feuerwerk.tga', '', 0, 300, 'COLOR_RED', 0, 0);
INSERT INTO ASSETS VALUES (5, 'ASSET_SHOES_BASIC', 'ASSET_SHOES_BASIC_DESC', 'SHOES', 'shoes_basic_dif.dds',
    'gui\images\shop\shoes_basic.tga', 'gui\images\shop\shoes_basic_mo.tga', '', '', 0, 0, 'COLOR_BLACK', 1, 0);
INSERT INTO ASSETS VALUES (6, 'ASSET_SHOES_RUNNER', 'ASSET_SHOES_RUNNER_DESC', 'SHOES', 'shoes_runner_dif.dds',
    'gui\images\shop\shoes_runner.tga', 'gui\images\shop\shoes_runner_mo.tga', 'gui\images\shop\brand_nordwind.tga', '', 0, 120, 'COLOR_GREEN', 0, 0);
INSERT INTO ASSETS VALUES (7, 'ASSET_SHOES_SPIKE', 'ASSET_SHOES_SPIKE_DESC', 'SHOES', 'shoes_spike_dif.dds',
    'gui\images\shop\shoes_spike.tga', 'gui\images\shop\shoes_spike_mo.tga', '', '', 0, 250, 'COLOR_RED', 0, 0);
INSERT INTO ASSETS VALUES (8, 'ASSET_PANTS_BASIC', 'ASSET_PANTS_BASIC_DESC', 'PANTS', 'pants_basic_dif.dds',
    'gui\images\shop\pants_basic.tga', 'gui\images\shop\pants_basic_mo.tga', '', '', 0, 0, 'COLOR_BLACK', 1, 0);
INSERT INTO ASSETS VALUES (9, 'ASSET_PANTS_SHORT', 'ASSET_PANTS_SHORT_DESC', 'PANTS', 'pants_short_dif.dds',
    'gui\images\shop\pants_short.tga', 'gui\images\shop\pants_short_mo.tga', 'gui\images\shop\brand_feuerwerk.tga', '', 0, 100, 'COLOR_BLUE', 0, 0);
INSERT INTO ASSETS VALUES (10, 'ASSET_SHOES_PLATINUM', 'ASSET_SHOES_PLATINUM_DESC', 'SHOES', 'shoes_platinum_dif.dds',
    'gui\images\shop\shoes_platinum.tga', 'gui\images\shop\shoes_platinum_mo.tga', '', '', 0, 0, 'COLOR_SILVER', 0, 1);
INSERT INTO ASSETS VALUES (11, 'ASSET_PANTS_STRIPES', 'ASSET_PANTS_STRIPES_DESC', 'PANTS', 'pants_stripes_dif.dds',
    'gui\images\shop\pants_stripes.tga', 'gui\images\shop\pants_stripes_mo.tga', '', '', 0, 180, 'COLOR_WHITE', 0, 0);
INSERT INTO ASSETS VALUES (12, 'ASSET_TRICOT_RETRO', 'ASSET_TRICOT_RETRO_DESC', 'TRICOT', 'tricot_retro_dif.dds',
    'gui\images\shop\tricot_retro.tga', 'gui\images\shop\tricot_retro_mo.tga', '', '', 0, 220, 'COLOR_GREEN', 0, 0);

COMMIT;
