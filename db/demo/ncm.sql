-- Demo office, tariff database: the tariff positions of the demo declarations' items.
INSERT INTO ncm ([001], [002], [003], [004], [005], [006], [010]) VALUES
    ('8471.30.12', '000', 'F', 'MAQUINAS AUTOMATICAS PARA PROCESAMIENTO DE DATOS', 'PORTATILES', '', ''),
    ('8504.40.90', '900', 'R', 'CONVERTIDORES ESTATICOS', 'LOS DEMAS', '', ''),
    ('2204.21.00', '200', 'X', 'VINO DE UVAS FRESCAS', 'EN RECIPIENTES CON CAPACIDAD INFERIOR O IGUAL A 2 L', '', ''),
    ('1509.20.00', '100', 'K', 'ACEITE DE OLIVA', 'VIRGEN EXTRA', '', '');
