-- FlamoraII main database (DBS/dbMain.mdb, an SQLite 3 file).
--
-- A new database made from this file is at schema version 4: custom.volbasecost
-- and the balance indexes of sale, buy, salevolume and vincost are already here
-- (they also serve the lookups by customer and date, which have no indexes of
-- their own), and the options row DBVer = 4 is inserted below, so the start-up
-- schema patch finds nothing to do.
--
-- Conventions: every text column is NOT NULL DEFAULT '' COLLATE NOCASE (text is
-- compared without regard to case), every number is NOT NULL DEFAULT 0, money,
-- prices and quantities are REAL, dates are text YYYY-MM-DD, months YYYY-MM.
-- Auto-numbered keys use AUTOINCREMENT so that codes of deleted rows never come
-- back. Columns stand in the order the program names them (some inserts are
-- positional). No foreign keys: the program checks references itself.
--
-- The file is run statement by statement: every statement ends with a semicolon
-- at the end of a line, and no semicolon appears anywhere else.

-- Business-wide options, one row per name. GetOption inserts by position.
CREATE TABLE options (
    optname  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    optvalue TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_options_optname ON options (optname);

-- The own business place: one row, code 1.
CREATE TABLE office (
    code     INTEGER NOT NULL DEFAULT 0 PRIMARY KEY,
    compname TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ceoname  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    compsn   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    telno1   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    telno2   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    fax      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    hpno     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    status   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    item     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    email    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    zipcode  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    addr1    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    addr2    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bigo     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ocrno    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    sword    TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);

-- Customers: ordinary customers, buildings' own rows and flats.
CREATE TABLE custom (
    code        INTEGER PRIMARY KEY AUTOINCREMENT,
    mcode       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    company     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nickname    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    sname       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    aptname     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    dong        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ho          TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    comnum      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel1        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel2        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel3        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel4        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    zipcode     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    add1        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    add2        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    outcost     REAL NOT NULL DEFAULT 0,
    istate      INTEGER NOT NULL DEFAULT 0,
    comkind     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    comkind2    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    mail        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    inday       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    f_staff     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    volume      INTEGER NOT NULL DEFAULT 0,
    f_volume    INTEGER NOT NULL DEFAULT 0,
    idelay      REAL NOT NULL DEFAULT 0,
    imanage     REAL NOT NULL DEFAULT 0,
    billway     INTEGER NOT NULL DEFAULT 0,
    bigo        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    hstyle      INTEGER NOT NULL DEFAULT 0,
    f_struct    INTEGER NOT NULL DEFAULT 0,
    iselect     INTEGER NOT NULL DEFAULT 0,
    volbasecost REAL NOT NULL DEFAULT 0,
    hidden      INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_custom_mcode ON custom (mcode);
CREATE INDEX ix_custom_f_struct ON custom (f_struct);
CREATE INDEX ix_custom_volume ON custom (volume);

-- Apartment buildings and multi-household houses.
CREATE TABLE struct (
    code     INTEGER PRIMARY KEY AUTOINCREMENT,
    sname    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    dong     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    zipcode  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    add1     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    add2     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    struct   INTEGER NOT NULL DEFAULT 0,
    iheight  INTEGER NOT NULL DEFAULT 0,
    iwidth   INTEGER NOT NULL DEFAULT 0,
    saheight INTEGER NOT NULL DEFAULT 0,
    sawidth  INTEGER NOT NULL DEFAULT 0,
    f_staff  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    volume   INTEGER NOT NULL DEFAULT 0,
    f_volume INTEGER NOT NULL DEFAULT 0,
    idelay   REAL NOT NULL DEFAULT 0,
    imanage  REAL NOT NULL DEFAULT 0,
    billway  INTEGER NOT NULL DEFAULT 0,
    inday    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bigo     TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);

-- Sale rows and customer payments (ikind 4, product 1), with the marks of the
-- tax invoice (taxlist) and the trade statement (salelist .. resalecost).
CREATE TABLE sale (
    code        INTEGER PRIMARY KEY AUTOINCREMENT,
    sdate       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    f_custom    INTEGER NOT NULL DEFAULT 0,
    ikind       INTEGER NOT NULL DEFAULT 0,
    f_progas    INTEGER NOT NULL DEFAULT 0,
    basecost    REAL NOT NULL DEFAULT 0,
    icount      REAL NOT NULL DEFAULT 0,
    idc         REAL NOT NULL DEFAULT 0,
    tcost       REAL NOT NULL DEFAULT 0,
    incost      REAL NOT NULL DEFAULT 0,
    uncost      REAL NOT NULL DEFAULT 0,
    f_staff     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bigo        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ocode       INTEGER NOT NULL DEFAULT 0,
    scost       REAL NOT NULL DEFAULT 0,
    itax        REAL NOT NULL DEFAULT 0,
    taxlist     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    salelist    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    saleisudate TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    saletax     INTEGER NOT NULL DEFAULT 0,
    salelistno  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    resalecost  REAL NOT NULL DEFAULT 0
);
CREATE INDEX ix_sale_sdate ON sale (sdate);
CREATE INDEX ix_sale_taxlist ON sale (taxlist);
CREATE INDEX ix_sale_salelist ON sale (salelist);
-- Covers a partner's balance, also up to a date and per kind of row (the
-- unpaid-balance report): its amounts are read from the index alone. It also
-- finds a customer's rows, by date.
CREATE INDEX ix_sale_balance ON sale (f_custom, sdate, ikind, tcost, idc, incost);

-- Purchase rows and payments to suppliers.
CREATE TABLE buy (
    code         INTEGER PRIMARY KEY AUTOINCREMENT,
    sdate        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    f_buystation INTEGER NOT NULL DEFAULT 0,
    ikind        INTEGER NOT NULL DEFAULT 0,
    f_progas     INTEGER NOT NULL DEFAULT 0,
    basecost     REAL NOT NULL DEFAULT 0,
    icount       REAL NOT NULL DEFAULT 0,
    idc          REAL NOT NULL DEFAULT 0,
    tcost        REAL NOT NULL DEFAULT 0,
    incost       REAL NOT NULL DEFAULT 0,
    uncost       REAL NOT NULL DEFAULT 0,
    f_staff      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bigo         TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE INDEX ix_buy_f_buystation_sdate ON buy (f_buystation, sdate);
CREATE INDEX ix_buy_sdate ON buy (sdate);
CREATE INDEX ix_buy_balance ON buy (f_buystation, tcost, idc, incost);

-- Suppliers.
CREATE TABLE buystation (
    code     INTEGER PRIMARY KEY AUTOINCREMENT,
    mcode    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    company  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nickname TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    sname    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    comnum   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel1     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel2     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel3     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel4     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    zipcode  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    add1     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    add2     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    outcost  REAL NOT NULL DEFAULT 0,
    mail     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ikind    INTEGER NOT NULL DEFAULT 0,
    skind    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    f_staff  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    comkind  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    comkind2 TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    etcday   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bank     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bankself TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    banknum  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bigo     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    hidden   INTEGER NOT NULL DEFAULT 0
);

-- Staff members and program users. Code 00 is the administrator.
CREATE TABLE local_user (
    code     TEXT NOT NULL DEFAULT '' COLLATE NOCASE PRIMARY KEY,
    loginid  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    loginpwd TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    name     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ocode    INTEGER NOT NULL DEFAULT 0,
    telno    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    hpno     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    serial   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    zipcode  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    addr1    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    addr2    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bigo     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    hidden   INTEGER NOT NULL DEFAULT 0
);
-- A login id names one user (case ignored); staff without one are allowed.
CREATE UNIQUE INDEX ux_local_user_loginid ON local_user (loginid) WHERE loginid <> '';

-- Products. Codes 1 (payment pseudo-product) and 2 (default product of a new
-- trade row) are reserved, section (gubun) 2.
CREATE TABLE progas (
    code     INTEGER PRIMARY KEY AUTOINCREMENT,
    f_group  INTEGER NOT NULL DEFAULT 0,
    sname    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    isize    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    iea      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    incost   REAL NOT NULL DEFAULT 0,
    outcost  REAL NOT NULL DEFAULT 0,
    staxlist INTEGER NOT NULL DEFAULT 0,
    bigo     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    gubun    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_progas_f_group ON progas (f_group);

-- Product groups per section (0 gas, 1 facility/material). Code 1 is reserved.
CREATE TABLE groups (
    code     INTEGER PRIMARY KEY AUTOINCREMENT,
    sgroup   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    isection INTEGER NOT NULL DEFAULT 0,
    bigo     TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);

-- Bank accounts printed on giro bills.
CREATE TABLE bank (
    code  INTEGER PRIMARY KEY AUTOINCREMENT,
    bname TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bno   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    buser TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);

-- Tax invoices (one row each) and their item lines.
CREATE TABLE taxlist_m (
    code      TEXT NOT NULL DEFAULT '' COLLATE NOCASE PRIMARY KEY,
    taxsn     INTEGER NOT NULL DEFAULT 0,
    bookno    INTEGER NOT NULL DEFAULT 0,
    issueno   INTEGER NOT NULL DEFAULT 0,
    ocode     INTEGER NOT NULL DEFAULT 0,
    part      INTEGER NOT NULL DEFAULT 0,
    immd      INTEGER NOT NULL DEFAULT 0,
    taxtype   INTEGER NOT NULL DEFAULT 0,
    ccode     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    issuedate TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    issfdate  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    blank     INTEGER NOT NULL DEFAULT 0,
    bigo      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    recved    INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_taxlist_m_number ON taxlist_m (taxsn, bookno, issueno);
CREATE INDEX ix_taxlist_m_issfdate ON taxlist_m (issfdate);
CREATE INDEX ix_taxlist_m_ccode ON taxlist_m (ccode);

CREATE TABLE taxlist_d (
    code     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    seq      INTEGER NOT NULL DEFAULT 0,
    dealdate TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    pname    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    unit     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    qnt      REAL NOT NULL DEFAULT 0,
    price    REAL NOT NULL DEFAULT 0,
    amount   REAL NOT NULL DEFAULT 0,
    tax      REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (code, seq)
);

-- Metered-gas bills, one per customer and billing month.
CREATE TABLE salevolume (
    code     INTEGER PRIMARY KEY AUTOINCREMENT,
    f_custom INTEGER NOT NULL DEFAULT 0,
    imon     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    itime    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    fregage  REAL NOT NULL DEFAULT 0,
    ngage    REAL NOT NULL DEFAULT 0,
    usegage  REAL NOT NULL DEFAULT 0,
    usebill  REAL NOT NULL DEFAULT 0,
    uncost   REAL NOT NULL DEFAULT 0,
    delay    REAL NOT NULL DEFAULT 0,
    manage   REAL NOT NULL DEFAULT 0,
    total    REAL NOT NULL DEFAULT 0,
    prnt     INTEGER NOT NULL DEFAULT 0,
    vdate    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    sdate    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    edate    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    zdate    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    indate   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    f_staff  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    lastouch TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    vgover   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    vcost    REAL NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_salevolume_custom_month ON salevolume (f_custom, imon);
CREATE INDEX ix_salevolume_imon ON salevolume (imon);
-- Covers a metered customer's billed amounts and last reading date.
CREATE INDEX ix_salevolume_balance ON salevolume (f_custom, vdate, usebill, delay, manage);

-- Metered-gas collections (manual, giro file import, tenant-change settlement).
CREATE TABLE vincost (
    code     INTEGER PRIMARY KEY AUTOINCREMENT,
    sdate    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    f_custom INTEGER NOT NULL DEFAULT 0,
    ikind    INTEGER NOT NULL DEFAULT 0,
    ikname   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    incost   REAL NOT NULL DEFAULT 0,
    idc      REAL NOT NULL DEFAULT 0,
    bigo     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    f_staff  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    atuncost REAL NOT NULL DEFAULT 0,
    echeck   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    perfect  INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_vincost_echeck ON vincost (echeck);
CREATE INDEX ix_vincost_sdate ON vincost (sdate);
-- Covers a metered customer's collected amounts; finds a customer's rows.
CREATE INDEX ix_vincost_balance ON vincost (f_custom, sdate, incost, idc);

-- Pressure-regulator kinds and their unit prices. Code 1 means no regulator.
CREATE TABLE volume (
    code  INTEGER PRIMARY KEY AUTOINCREMENT,
    gover TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    cost  REAL NOT NULL DEFAULT 0,
    sname TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);

-- Cash book entries. Amounts are kept rounded to 4 decimals by the program.
CREATE TABLE cashbook (
    code     INTEGER PRIMARY KEY AUTOINCREMENT,
    sDate    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ctype    INTEGER NOT NULL DEFAULT 0,
    AcntName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    detail   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    income   REAL NOT NULL DEFAULT 0,
    outlay   REAL NOT NULL DEFAULT 0
);
CREATE INDEX ix_cashbook_sdate ON cashbook (sDate);
CREATE INDEX ix_cashbook_ctype ON cashbook (ctype);

-- Cash book closing balance of each past month.
CREATE TABLE transfer (
    sMonth TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    amount REAL NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_transfer_smonth ON transfer (sMonth);

-- Cash book accounts (section 0 income, 1 expense).
CREATE TABLE accounts (
    code    INTEGER PRIMARY KEY AUTOINCREMENT,
    name    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    section INTEGER NOT NULL DEFAULT 0
);

-- Settlement types (section 1 cash, 2 bank account, 3 card). Codes 1 to 37 are
-- reserved for delivered types, so types added by users start at 38.
CREATE TABLE stltypes (
    code    INTEGER PRIMARY KEY AUTOINCREMENT,
    section INTEGER NOT NULL DEFAULT 0,
    name    TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);

-- Schedule book entries.
CREATE TABLE schedules (
    seq    INTEGER PRIMARY KEY AUTOINCREMENT,
    ocode  INTEGER NOT NULL DEFAULT 0,
    sdate  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    stime  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    note   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    hidden INTEGER NOT NULL DEFAULT 0,
    cyclic INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_schedules_sdate ON schedules (ocode, sdate);

-- Reserved rows of a new database.

-- Schema version 4 (see the top of this file).
INSERT INTO options (optname, optvalue) VALUES ('DBVer', '4');

-- The own business place. OCR giro account number 0000000 means not set.
INSERT INTO office (code, ocrno) VALUES (1, '0000000');

-- The administrator: login ADMIN with an empty password until one is set.
INSERT INTO local_user (code, loginid, loginpwd, name, ocode, hidden)
VALUES ('00', 'ADMIN', '', '관리자', 1, 0);

-- No regulator: listed by the dialogs as 없음_0 (gover _ cost).
INSERT INTO volume (code, gover, cost, sname) VALUES (1, '없음', 0, '없음');

-- Placeholder building (customers not in a building point here).
INSERT INTO struct (code, f_staff, f_volume) VALUES (1, '00', 1);

-- Placeholder customer, never listed.
INSERT INTO custom (code, f_staff, f_volume, f_struct, iselect)
VALUES (1, '00', 1, 1, 2);

-- Placeholder supplier, never listed.
INSERT INTO buystation (code, f_staff) VALUES (1, '00');

-- Reserved product group of the reserved products. Its empty name never
-- collides with a typed group name.
INSERT INTO groups (code, sgroup, isection, bigo) VALUES (1, '', 0, '');

-- Reserved products: 1 the payment pseudo-product, 2 the default product of a
-- new trade row until the user chooses one. Section 2 hides both from every
-- product list.
INSERT INTO progas (code, f_group, sname, gubun) VALUES (1, 1, '[입금]', 2);
INSERT INTO progas (code, f_group, sname, gubun) VALUES (2, 1, '[미지정]', 2);

-- Settlement type 1, the default type of a new cash book entry.
INSERT INTO stltypes (code, section, name) VALUES (1, 1, '현금');
UPDATE sqlite_sequence SET seq = 37 WHERE name = 'stltypes';
