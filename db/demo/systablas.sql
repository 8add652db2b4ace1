-- Demo office, customs system tables: the sub-regimes the inbound program lists.
INSERT INTO sta (ID) VALUES ('IC04'), ('IC05'), ('IDA4'), ('IG04'), ('IG06'), ('TLR1'), ('EC01');
