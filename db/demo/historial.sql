-- Demo office, declaration database: a handful of import, export and licence declarations made
-- official during the last week (one of them earlier), in every state of the outbound list; every
-- import and export whose operation the office holds is complete enough for its outbound document.
INSERT INTO CARATULA_CARATULA (DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO, CUIT,
        FECHA_OFICIALIZACION, DIVISA_FOB, MONTO_FOB, COD_ADUANA, CONDICION_VENTA, ESTADO_DECLARACION,
        Xml_Procesado, Xml_B2VFile, Xml_Enviado, Xml_Status) VALUES
    ('26001IC04012345A', 'I', 'IC04', 'XYZAR40012', '30712345678', datetime('now', 'localtime', '-1 day', 'start of day', '+10 hours'),
        'DOL', 18250.00, '001', 'FOB', 'OFIC', NULL, NULL, NULL, NULL),
    ('26001IC04012346B', 'I', 'IC04', 'XYZAR40013', '30712345678', datetime('now', 'localtime', '-2 day', 'start of day', '+11 hours'),
        'DOL', 7420.50, '001', 'CIF', 'OFIC', date('now', 'localtime', '-1 day'), 'XYZ_AR_40013_IMPO', NULL, 'PRC/Ok'),
    ('26001IC04012351F', 'I', 'IC04', 'XYZAR40015', '30712345678', datetime('now', 'localtime', '-5 day', 'start of day', '+9 hours'),
        '060', 3110.00, '073', 'EXW', 'OFIC', date('now', 'localtime', '-4 day'), 'XYZ_AR_40015_IMPO', NULL, 'PRC/Err'),
    ('26001IDA4001122G', 'I', 'IDA4', 'XYZAR40016', '30712345678', datetime('now', 'localtime', '-4 day', 'start of day', '+15 hours'),
        'DOL', 950.00, '001', 'FOB', 'OFIC', date('now', 'localtime', '-3 day'), 'XYZ_AR_40016_IMPO', NULL, 'ENV/Err'),
    ('26001EC01003456C', 'E', 'EC01', 'XYZAR50021', '30712345678', datetime('now', 'localtime', '-3 day', 'start of day', '+12 hours'),
        'DOL', 56000.00, '001', 'FOB', 'CUMP', date('now', 'localtime', '-3 day'), 'XYZ_AR_50021_EXPO', date('now', 'localtime', '-2 day'), 'ENV/Ok'),
    ('26001EC01003460D', 'E', 'EC01', 'XYZAR50022', '30712345678', datetime('now', 'localtime', '-1 day', 'start of day', '+16 hours'),
        'DOL', 12875.40, '033', 'FOB', 'OFIC', NULL, NULL, NULL, NULL),
    ('26001EC01003466H', 'E', 'EC01', 'XYZAR50023', '30712345678', datetime('now', 'localtime', '-6 day', 'start of day', '+10 hours'),
        'DOL', 4300.00, '001', 'FOB', 'CUMP', date('now', 'localtime', '-6 day'), 'XYZ_AR_50023_EXPO', date('now', 'localtime', '-6 day'), 'OK'),
    ('26001DJAI000789E', 'D', 'DJAI', 'XYZAR60031', '30712345678', datetime('now', 'localtime', '-6 day', 'start of day', '+14 hours'),
        'DOL', 22100.00, '001', 'FOB', 'SALI', date('now', 'localtime', '-5 day'), 'XYZ_AR_DJAI_60031', date('now', 'localtime', '-5 day'), 'ENV/Ok'),
    ('26001DJAI000795J', 'D', 'DJAI', 'XYZAR60032', '30712345678', datetime('now', 'localtime', '-2 day', 'start of day', '+9 hours'),
        'DOL', 8800.00, '001', 'FOB', 'OFIC', NULL, NULL, NULL, NULL),
    ('26001IC04012360K', 'I', 'IC04', 'T-2026-0418', '30712345678', datetime('now', 'localtime', '-1 day', 'start of day', '+13 hours'),
        'DOL', 640.00, '001', 'FOB', 'OFIC', NULL, NULL, NULL, NULL),
    ('26001IC04012290L', 'I', 'IC04', 'XYZAR40019', '30712345678', datetime('now', 'localtime', '-20 day', 'start of day', '+10 hours'),
        'DOL', 1500.00, '001', 'FOB', 'CUMP', date('now', 'localtime', '-19 day'), 'XYZ_AR_40019_IMPO', date('now', 'localtime', '-19 day'), 'ENV/Ok');

-- The imports and exports in full: freight and insurance, customs value, the rate of the day of
-- payment and the gross weight of the packages.
UPDATE CARATULA_CARATULA SET DIVISA_FLETE = 'DOL', DIVISA_SEGURO = 'DOL', MONTO_FLETE = 850.00, MONTO_SEGURO = 91.25,
        BASE_IMPONIBLE = 19191.25, COTIZACION_PAGOS = 1045.50, PESO_BRUTO_BULTOS = 142.0
    WHERE DESPACHO = '26001IC04012345A';
UPDATE CARATULA_CARATULA SET DIVISA_FLETE = 'DOL', DIVISA_SEGURO = 'DOL', MONTO_FLETE = 0, MONTO_SEGURO = 0,
        BASE_IMPONIBLE = 12875.40, COTIZACION_PAGOS = 1047.25, PESO_BRUTO_BULTOS = 6350.0
    WHERE DESPACHO = '26001EC01003460D';
UPDATE CARATULA_CARATULA SET DIVISA_FLETE = 'DOL', DIVISA_SEGURO = 'DOL', MONTO_FLETE = 0, MONTO_SEGURO = 0,
        BASE_IMPONIBLE = 7420.50, COTIZACION_PAGOS = 1044.75, PESO_BRUTO_BULTOS = 160.0
    WHERE DESPACHO = '26001IC04012346B';
UPDATE CARATULA_CARATULA SET DIVISA_FLETE = '060', DIVISA_SEGURO = '060', MONTO_FLETE = 240.00, MONTO_SEGURO = 31.10,
        BASE_IMPONIBLE = 3685.73, COTIZACION_PAGOS = 1041.80, PESO_BRUTO_BULTOS = 38.5
    WHERE DESPACHO = '26001IC04012351F';
UPDATE CARATULA_CARATULA SET DIVISA_FLETE = 'DOL', DIVISA_SEGURO = 'DOL', MONTO_FLETE = 60.00, MONTO_SEGURO = 9.50,
        BASE_IMPONIBLE = 1019.50, COTIZACION_PAGOS = 1042.60, PESO_BRUTO_BULTOS = 21.0
    WHERE DESPACHO = '26001IDA4001122G';
UPDATE CARATULA_CARATULA SET DIVISA_FLETE = 'DOL', DIVISA_SEGURO = 'DOL', MONTO_FLETE = 0, MONTO_SEGURO = 0,
        BASE_IMPONIBLE = 1500.00, COTIZACION_PAGOS = 1030.20, PESO_BRUTO_BULTOS = 14.0
    WHERE DESPACHO = '26001IC04012290L';
UPDATE CARATULA_CARATULA SET DIVISA_FLETE = 'DOL', DIVISA_SEGURO = 'DOL', MONTO_FLETE = 0, MONTO_SEGURO = 0,
        BASE_IMPONIBLE = 56000.00, COTIZACION_PAGOS = 1043.10, PESO_BRUTO_BULTOS = 42400.0
    WHERE DESPACHO = '26001EC01003456C';
UPDATE CARATULA_CARATULA SET DIVISA_FLETE = 'DOL', DIVISA_SEGURO = 'DOL', MONTO_FLETE = 0, MONTO_SEGURO = 0,
        BASE_IMPONIBLE = 4300.00, COTIZACION_PAGOS = 1040.90, PESO_BRUTO_BULTOS = 540.0
    WHERE DESPACHO = '26001EC01003466H';

-- The ISO codes of the customs system's currencies.
INSERT INTO RelacionMonedas (IDSIM, IDISO, Descripcion) VALUES
    ('060', 'EUR', 'EURO'),
    ('012', 'BRL', 'REAL');

-- The platform's names of the customs houses (by their customs code, as the office's settings name
-- places) and of the channels.
INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES
    ('ADUANA', '001', 'ARBUE', NULL),
    ('ADUANA', '033', 'ARCMP', NULL),
    ('ADUANA', '073', 'AREZE', NULL),
    ('Canal', 'V', 'VERDE', NULL),
    ('Canal', 'N', 'NARANJA', NULL),
    ('Canal', 'R', 'ROJO', NULL);

-- The items of the imports and exports, adding up to the declared FOB values: one line each without
-- subitems, but for the consoles and their controllers of 26001IC04012290L, in two subitems.
INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, CANTIDAD_ESTADISTICA, UNIDAD_ESTADISTICA,
        CANTIDAD_DECLARADA, UNIDAD_DECLARADA, MONTO_FOB_DIV, MONTO_FOB_DOL, BASE_IMPONIBLE_DIV, BASE_IMPONIBLE_DOL,
        MONTO_FLETE, MONTO_SEGURO, PESO_NETO_KGR, PRECIO_UNITARIO, AJUSTE_A_INCLUIR, AJUSTE_A_DEDUCIR,
        EXISTENCIA_SUBITEM, PAIS_ORIGEN) VALUES
    ('26001IC04012345A', '0001', '8471.30.12.000F', 25, '07', 25, '07', 12500.00, 12500.00, 13144.69, 13144.69,
        582.19, 62.50, 62.5, 500.00, 0, 0, 'N', 'CN'),
    ('26001IC04012345A', '0002', '8504.40.90.900R', 230, '07', 230, '07', 5750.00, 5750.00, 6046.56, 6046.56,
        267.81, 28.75, 46.0, 25.00, 0, 0, 'N', 'CN'),
    ('26001EC01003460D', '0001', '2204.21.00.200X', 4800, '11', 4800, '11', 9600.00, 9600.00, 9600.00, 9600.00,
        0, 0, 4920.0, 2.00, 0, 0, 'N', 'AR'),
    ('26001EC01003460D', '0002', '1509.20.00.100K', 1060, '11', 1060, '11', 3275.40, 3275.40, 3275.40, 3275.40,
        0, 0, 973.1, 3.09, 0, 0, 'N', 'AR'),
    ('26001IC04012346B', '0001', '8517.62.77.000K', 60, '07', 60, '07', 5100.00, 5100.00, 5100.00, 5100.00,
        0, 0, 48.0, 85.00, 0, 0, 'N', 'TW'),
    ('26001IC04012346B', '0002', '8544.42.00.900J', 546, '07', 546, '07', 2320.50, 2320.50, 2320.50, 2320.50,
        0, 0, 91.0, 4.25, 0, 0, 'N', 'TW'),
    ('26001IC04012351F', '0001', '8208.90.00.100P', 20, '07', 20, '07', 3110.00, 3390.21, 3381.10, 3685.73,
        240.00, 31.10, 34.0, 155.50, 0, 0, 'N', 'DE'),
    ('26001IDA4001122G', '0001', '3926.90.90.990K', 190, '07', 190, '07', 950.00, 950.00, 1019.50, 1019.50,
        60.00, 9.50, 17.1, 5.00, 0, 0, 'N', 'CN'),
    ('26001IC04012290L', '0001', '9504.50.00.000X', 5, '07', 5, '07', 1500.00, 1500.00, 1500.00, 1500.00,
        0, 0, 9.6, 300.00, 0, 0, 'S', 'JP'),
    ('26001EC01003456C', '0001', '0808.10.00.100L', 40000, '01', 40000, '01', 56000.00, 56000.00, 56000.00, 56000.00,
        0, 0, 40000.0, 1.40, 0, 0, 'N', 'AR'),
    ('26001EC01003466H', '0001', '4107.12.20.000C', 500, '01', 500, '01', 4300.00, 4300.00, 4300.00, 4300.00,
        0, 0, 500.0, 8.60, 0, 0, 'N', 'AR');

INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, MONTO_FOB_DOL,
        MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) VALUES
    ('26001IC04012345A', 1, '0000', 25, 500.00, 12500.00, 12500.00, NULL, NULL),
    ('26001IC04012345A', 2, '0000', 230, 25.00, 5750.00, 5750.00, NULL, NULL),
    ('26001EC01003460D', 1, '0000', 4800, 2.00, 9600.00, 9600.00, NULL, NULL),
    ('26001EC01003460D', 2, '0000', 1060, 3.09, 3275.40, 3275.40, NULL, NULL),
    ('26001IC04012346B', 1, '0000', 60, 85.00, 5100.00, 5100.00, NULL, NULL),
    ('26001IC04012346B', 2, '0000', 546, 4.25, 2320.50, 2320.50, NULL, NULL),
    ('26001IC04012351F', 1, '0000', 20, 155.50, 3390.21, 3110.00, NULL, NULL),
    ('26001IDA4001122G', 1, '0000', 190, 5.00, 950.00, 950.00, NULL, NULL),
    ('26001IC04012290L', 1, '0001', 2, 600.00, 1200.00, 1200.00, NULL, NULL),
    ('26001IC04012290L', 1, '0002', 3, 100.00, 300.00, 300.00, NULL, NULL),
    ('26001EC01003456C', 1, '0000', 40000, 1.40, 56000.00, 56000.00, NULL, NULL),
    ('26001EC01003466H', 1, '0000', 500, 8.60, 4300.00, 4300.00, NULL, NULL);

-- The duties of the pending import (import duty, statistics fee and VAT) and of the pending export
-- (export duty), on the whole declaration and on each item.
INSERT INTO TAX (CTAX, LTAXABR) VALUES
    ('010', 'DERECHOS DE IMPORTACION'),
    ('011', 'TASA DE ESTADISTICA'),
    ('020', 'IVA'),
    ('040', 'DERECHOS DE EXPORTACION');

INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, TIPO_OBLIGACION, MOTIVO_GARANTIA) VALUES
    ('26001IC04012345A', '010', 3070.60, 'C', NULL),
    ('26001IC04012345A', '011', 575.74, 'C', NULL),
    ('26001IC04012345A', '020', 4795.90, 'C', NULL),
    ('26001EC01003460D', '040', 643.77, 'C', NULL);

INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, MONTO_CONCEPTO, BASE_IMPONIBLE, COEFICIENTE,
        TIPO_OBLIGACION) VALUES
    ('26001IC04012345A', 1, '010', 2103.15, 13144.69, 0.16, 'C'),
    ('26001IC04012345A', 1, '011', 394.34, 13144.69, 0.03, 'C'),
    ('26001IC04012345A', 1, '020', 3284.86, 15642.18, 0.21, 'C'),
    ('26001IC04012345A', 2, '010', 967.45, 6046.56, 0.16, 'C'),
    ('26001IC04012345A', 2, '011', 181.40, 6046.56, 0.03, 'C'),
    ('26001IC04012345A', 2, '020', 1511.04, 7195.41, 0.21, 'C'),
    ('26001EC01003460D', 1, '040', 480.00, 9600.00, 0.05, 'C'),
    ('26001EC01003460D', 2, '040', 163.77, 3275.40, 0.05, 'C');

-- The routers and cables of import 26001IC04012346B cancel items 1 and 2 of the licence 26001DJAI000789E.
UPDATE ITEMS_ARTICULOS SET DECLARACION_A_CANCELAR = '26001DJAI000789E', NRO_ITEM_A_CANCELAR = '0001'
    WHERE IDN_DESPACHO = '26001IC04012346B' AND NRO_ITEM = '0001';
UPDATE ITEMS_ARTICULOS SET DECLARACION_A_CANCELAR = '26001DJAI000789E', NRO_ITEM_A_CANCELAR = '0002'
    WHERE IDN_DESPACHO = '26001IC04012346B' AND NRO_ITEM = '0002';

-- The commercial invoices that customs recorded with the imports: a client of profile RQ finds the
-- platform's operation of a declaration by them.
INSERT INTO CARATULA_DOCUMENTOS (IDN_DESPACHO, CODIGO, PRESENCIA, REFERENCIA) VALUES
    ('26001IC04012345A', 'FACTURACOMERCIAL', 'S', 'A-0003-00012877'),
    ('26001IC04012346B', 'FACTURACOMERCIAL', 'S', 'E-0001-00004410'),
    ('26001IC04012346B', 'FACTURACOMERCIAL', 'S', 'E-0001-00004411'),
    ('26001IC04012351F', 'FACTURACOMERCIAL', 'S', 'RE-2026-0311'),
    ('26001IDA4001122G', 'FACTURACOMERCIAL', 'S', 'INV-77120'),
    ('26001IC04012290L', 'FACTURACOMERCIAL', 'S', 'INV-5561');
