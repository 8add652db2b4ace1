-- Demo office, article catalogue: what the client's articles are declared as.
INSERT INTO catarticulos (idcatalogo, idarticulo, descripcion, idpais, cantidad, Preciounitario, ncm, sufijos, idunidad,
        EstadoMerc) VALUES
    ('AUSTRAL', 'NB-14', 'Notebook 14"', '218', 1, 500.00, '8471.30.12.000U', 'SIN SUFIJOS', '07', 'N'),
    ('AUSTRAL', 'CU-320', 'Cuchilla circular 320 mm', '438', 1, 155.50, '8208.20.00.000Q', 'SIN SUFIJOS', '07', 'N'),
    ('AUSTRAL', 'HS250', 'Hoja de sierra circular 250 mm', '438', 1, 98.00, '8208.90.00.100P', 'AA(ACME)-BC01-', '07', 'N'),
    ('AUSTRAL', 'ET-A5', 'Estuche plástico A5', '218', 1, 5.00, '4202.92.00.900D', 'SIN SUFIJOS', '07', 'N');
