-- Demo office, tariff database: the tariff positions of the demo declarations' items.
INSERT INTO ncm ([001], [002], [003], [004], [005], [006], [010]) VALUES
    ('8471.30.12', '000', 'F', 'MAQUINAS AUTOMATICAS PARA PROCESAMIENTO DE DATOS', 'PORTATILES', '', ''),
    ('8504.40.90', '900', 'R', 'CONVERTIDORES ESTATICOS', 'LOS DEMAS', '', ''),
    ('2204.21.00', '200', 'X', 'VINO DE UVAS FRESCAS', 'EN RECIPIENTES CON CAPACIDAD INFERIOR O IGUAL A 2 L', '', ''),
    ('1509.20.00', '100', 'K', 'ACEITE DE OLIVA', 'VIRGEN EXTRA', '', ''),
    ('8517.62.77', '000', 'K', 'APARATOS PARA LA RECEPCION, CONVERSION Y TRANSMISION DE DATOS', 'ENRUTADORES', '', ''),
    ('8544.42.00', '900', 'J', 'CONDUCTORES ELECTRICOS PROVISTOS DE PIEZAS DE CONEXION', 'LOS DEMAS', '', ''),
    ('8208.90.00', '100', 'P', 'CUCHILLAS Y HOJAS CORTANTES PARA MAQUINAS', 'CIRCULARES', '', ''),
    ('3926.90.90', '990', 'K', 'LAS DEMAS MANUFACTURAS DE PLASTICO', 'LAS DEMAS', '', ''),
    ('9504.50.00', '000', 'X', 'CONSOLAS Y MAQUINAS DE VIDEOJUEGOS', '', '', ''),
    ('0808.10.00', '100', 'L', 'MANZANAS FRESCAS', 'RED DELICIOUS', '', ''),
    ('4107.12.20', '000', 'C', 'CUEROS PREPARADOS DE BOVINO', 'PLENA FLOR', '', '');

-- The statistical units of the demo positions (kilograms for fruit and hides, litres for wine and
-- oil, units otherwise), the consoles' LAPI mark, and the value suffixes of the cutting blades.
UPDATE ncm SET [012] = '07';
UPDATE ncm SET [012] = '01' WHERE [001] IN ('0808.10.00', '4107.12.20');
UPDATE ncm SET [012] = '05' WHERE [001] IN ('2204.21.00', '1509.20.00');
UPDATE ncm SET [059] = '*' WHERE [001] = '9504.50.00';
INSERT INTO sufidos (sim, sufijo, detalle) VALUES
    ('8208.  .  .   ', 'AA', 'MARCA'),
    ('8208.90.00.100', 'BC01', 'NUEVO'),
    ('8208.90.00.100', 'BC02', 'REACONDICIONADO');
