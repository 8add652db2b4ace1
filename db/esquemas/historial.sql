-- HISTORIAL: the declaration database, whose own name is PROCESOLEGAJO; filled from the customs system
-- except for the columns the programs stamp. Text compares as the broker's SQL Server does (CI_AS);
-- amounts are DECIMAL (numeric affinity); dates are ISO text 'yyyy-MM-dd' or 'yyyy-MM-dd HH:mm:ss'.
-- Item numbers: NRO_ITEM keeps the customs form ("0001") as text; IDN_ITEM is a number, so an item
-- given as "0001" or as 1 finds it alike.

-- Declaration headers, one per official declaration number, with the marks of its document exchange.
CREATE TABLE CARATULA_CARATULA (
    DESPACHO TEXT COLLATE CI_AS NOT NULL PRIMARY KEY,
    TIPO_IMPO_EXPO TEXT COLLATE CI_AS,
    DESTINACION TEXT COLLATE CI_AS,
    IDENTIFICADOR_PROPIO TEXT COLLATE CI_AS,
    CUIT TEXT COLLATE CI_AS,
    FECHA_OFICIALIZACION DATETIME,
    FECHA_VTO_EMBARQUE DATETIME,
    DIVISA_FOB TEXT COLLATE CI_AS,
    DIVISA_FLETE TEXT COLLATE CI_AS,
    DIVISA_SEGURO TEXT COLLATE CI_AS,
    MONTO_FOB DECIMAL(18,2),
    MONTO_FLETE DECIMAL(18,2),
    MONTO_SEGURO DECIMAL(18,2),
    BASE_IMPONIBLE DECIMAL(18,2),
    COD_ADUANA TEXT COLLATE CI_AS,
    COTIZACION_PAGOS DECIMAL(18,7),
    PESO_BRUTO_BULTOS DECIMAL(18,4),
    CONDICION_VENTA TEXT COLLATE CI_AS,
    MEDIO_TRANSPORTE TEXT COLLATE CI_AS,
    PAIS_DESTINO TEXT COLLATE CI_AS,
    ESTADO_DECLARACION TEXT COLLATE CI_AS,
    xml_ProcessRC TEXT COLLATE CI_AS,
    xml_Canal TEXT COLLATE CI_AS,
    xml_FechaLIB TEXT COLLATE CI_AS,
    xml_FechaCumplido DATE,
    xml_FechaPago TEXT COLLATE CI_AS,
    Xml_Procesado DATE,
    Xml_B2VFile TEXT COLLATE CI_AS,
    Xml_Enviado DATE,
    Xml_Status TEXT COLLATE CI_AS
);
CREATE INDEX CARATULA_CARATULA_FECHA ON CARATULA_CARATULA (FECHA_OFICIALIZACION);

-- Items of a declaration; the builders group identical rows of one item.
CREATE TABLE ITEMS_ARTICULOS (
    IDN_DESPACHO TEXT COLLATE CI_AS NOT NULL,
    NRO_ITEM TEXT COLLATE CI_AS NOT NULL,
    POSICION_ARANCELARIA TEXT COLLATE CI_AS,
    CANTIDAD_ESTADISTICA DECIMAL(18,4),
    CANTIDAD_DECLARADA DECIMAL(18,4),
    UNIDAD_ESTADISTICA TEXT COLLATE CI_AS,
    UNIDAD_DECLARADA TEXT COLLATE CI_AS,
    MONTO_FOB_DIV DECIMAL(18,2),
    MONTO_FOB_DOL DECIMAL(18,2),
    BASE_IMPONIBLE_DIV DECIMAL(18,2),
    BASE_IMPONIBLE_DOL DECIMAL(18,2),
    MONTO_FLETE DECIMAL(18,2),
    MONTO_SEGURO DECIMAL(18,2),
    PESO_NETO_KGR DECIMAL(18,4),
    PRECIO_UNITARIO DECIMAL(18,5),
    AJUSTE_A_INCLUIR DECIMAL(18,2),
    AJUSTE_A_DEDUCIR DECIMAL(18,2),
    EXISTENCIA_SUBITEM TEXT COLLATE CI_AS,
    DECLARACION_A_CANCELAR TEXT COLLATE CI_AS,
    NRO_ITEM_A_CANCELAR TEXT COLLATE CI_AS,
    PAIS_ORIGEN TEXT COLLATE CI_AS,
    PAIS_PROCEDENCIA TEXT COLLATE CI_AS,
    ESTADO_MERCADERIA TEXT COLLATE CI_AS
);
CREATE INDEX ITEMS_ARTICULOS_ITEM ON ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM);

-- Subitems of a declaration item ("0000" = an item without subitems), with their value suffixes.
CREATE TABLE ITEMS_SUBITEMS (
    IDN_DESPACHO TEXT COLLATE CI_AS,
    IDN_ITEM INTEGER,
    NRO_SUBITEM TEXT COLLATE CI_AS,
    CANTIDAD_DECLARADA DECIMAL(18,4),
    PRECIO_UNITARIO DECIMAL(18,5),
    MONTO_FOB_DOL DECIMAL(18,2),
    MONTO_FOB DECIMAL(18,2),
    SUFIJOS_DE_VALOR TEXT COLLATE CI_AS,
    REFERENCIA TEXT COLLATE CI_AS,
    INDICADOR_PROPIO TEXT COLLATE CI_AS
);
CREATE INDEX ITEMS_SUBITEMS_ITEM ON ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM);

-- Earlier declarations (licences, temporary imports) an item cancels, with their item and subitem.
CREATE TABLE ITEMS_CANCELACIONES (
    IDN_DESPACHO TEXT COLLATE CI_AS,
    IDN_ITEM INTEGER,
    DESPACHO TEXT COLLATE CI_AS,
    NRO_ITEM INTEGER,
    NRO_SUBITEM INTEGER
);

-- Coded complementary data of an item (bank, licence dates, goods description).
CREATE TABLE ITEMS_INFORMACION_COMPLEMENTARIAS (
    IDN_Despacho TEXT COLLATE CI_AS,
    IDN_ITEM INTEGER,
    Codigo TEXT COLLATE CI_AS,
    Valor TEXT COLLATE CI_AS
);

-- Documents presented with a declaration (commercial invoices, transport documents).
CREATE TABLE CARATULA_DOCUMENTOS (
    IDN_DESPACHO TEXT COLLATE CI_AS,
    CODIGO TEXT COLLATE CI_AS,
    PRESENCIA TEXT COLLATE CI_AS,
    REFERENCIA TEXT COLLATE CI_AS
);

-- Documents presented for one item.
CREATE TABLE ITEMS_DOCUMENTOS (
    IDN_DESPACHO TEXT COLLATE CI_AS,
    IDN_ITEM INTEGER,
    CODIGO TEXT COLLATE CI_AS,
    PRESENCIA TEXT COLLATE CI_AS,
    REFERENCIA TEXT COLLATE CI_AS
);

-- Duties and taxes liquidated on the whole declaration.
CREATE TABLE CARATULA_LIQUIDACIONES (
    IDN_DESPACHO TEXT COLLATE CI_AS,
    CODIGO_CONCEPTO TEXT COLLATE CI_AS,
    MONTO_CONCEPTO DECIMAL(18,2),
    TIPO_OBLIGACION TEXT COLLATE CI_AS,
    MOTIVO_GARANTIA TEXT COLLATE CI_AS
);

-- Benefits and refunds of the whole declaration.
CREATE TABLE caratula_beneficios_reintegros (
    IDN_DESPACHO TEXT COLLATE CI_AS,
    CODIGO_CONCEPTO TEXT COLLATE CI_AS,
    MONTO DECIMAL(18,2)
);

-- Duties and taxes liquidated on one item.
CREATE TABLE ITEMS_LIQUIDACION_ITEM (
    IDN_DESPACHO TEXT COLLATE CI_AS,
    IDN_ITEM INTEGER,
    CODIGO_CONCEPTO TEXT COLLATE CI_AS,
    MONTO_CONCEPTO DECIMAL(18,2),
    BASE_IMPONIBLE DECIMAL(18,2),
    COEFICIENTE DECIMAL(18,4),
    TIPO_OBLIGACION TEXT COLLATE CI_AS,
    MOTIVO_GARANTIA TEXT COLLATE CI_AS
);

-- Benefits and refunds of one item.
CREATE TABLE ITEMS_BENEFICIOS_REINTEGROS (
    IDN_DESPACHO TEXT COLLATE CI_AS,
    IDN_ITEM INTEGER,
    CODIGO_CONCEPTO TEXT COLLATE CI_AS,
    MONTO DECIMAL(18,2),
    MONTO_BASE DECIMAL(18,2),
    COEFICIENTE_APLICADO DECIMAL(18,4)
);

-- Gross-income tax of a declaration split by provincial jurisdiction.
CREATE TABLE CARATULA_INGRESOS_BRUTOS (
    IDN_DESPACHO TEXT COLLATE CI_AS,
    JURISDICCION INTEGER,
    PORC_DISTRIBUCION DECIMAL(18,4)
);

-- Duty and tax concepts with their short description; every liquidated concept must have one.
CREATE TABLE TAX (
    CTAX TEXT COLLATE CI_AS,
    LTAXABR TEXT COLLATE CI_AS
);

-- Provincial jurisdictions: number, concept code, province name.
CREATE TABLE JRD (
    JRDNRO INTEGER,
    JRDEXT TEXT COLLATE CI_AS,
    JRDPRV TEXT COLLATE CI_AS
);

-- Concept code to the client's code, per client profile ('' = the default profile).
CREATE TABLE RelacionConceptos (
    RelacionOrigen TEXT COLLATE CI_AS,
    RelacionDestino TEXT COLLATE CI_AS,
    ClienteRef TEXT COLLATE CI_AS
);

-- Customs currency code to ISO code.
CREATE TABLE RelacionMonedas (
    IDSIM TEXT COLLATE CI_AS,
    IDISO TEXT COLLATE CI_AS,
    Descripcion TEXT COLLATE CI_AS
);

-- Customs country code to ISO code.
CREATE TABLE RelacionPaises (
    IDSIM TEXT COLLATE CI_AS,
    IDISO TEXT COLLATE CI_AS,
    Descripcion TEXT COLLATE CI_AS
);

-- Relations of other kinds by type ('ADUANA', 'UNIDADES', 'Canal'), per client profile or for all (NULL).
CREATE TABLE RelacionVarios (
    Tipo TEXT COLLATE CI_AS,
    ValorOrigen TEXT COLLATE CI_AS,
    ValorDestino TEXT COLLATE CI_AS,
    CLIENTEREF TEXT COLLATE CI_AS
);

-- Exchange rate used per declaration and currency, kept as the text written ("00.85").
CREATE TABLE Despacho_TiposCambio (
    Moneda TEXT COLLATE CI_AS NOT NULL,
    Despacho TEXT COLLATE CI_AS NOT NULL,
    Valor TEXT COLLATE CI_AS,
    PRIMARY KEY (Moneda, Despacho)
);

-- Heartbeat of the ProcesoDevol service: one row, the last time it ran.
CREATE TABLE ProcesoDevol_Control (
    Fecha DATETIME
);

-- Installation parameters: VersionAPP is the version the schema scripts last brought this database
-- to; the updater stamps it after a successful run and VersionBD reports it.
CREATE TABLE Parametros (
    VersionAPP TEXT COLLATE CI_AS
);
INSERT INTO Parametros (VersionAPP) VALUES ('2.32')
