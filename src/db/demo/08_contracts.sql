-- Two contract types: the common sales type, used by a contract, and the
-- purchase type that only two departments may use.
INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 对应科目, 字, 公用) VALUES ('HT01', '销售合同', '收款合同', '1122', '销', NULL);
INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 对应科目, 字, 公用) VALUES ('HT02', '采购合同', '付款合同', NULL, '采', 0);
INSERT INTO 合同使用部门设置 (合同类型编号, 部门) VALUES ('HT02', '11');
INSERT INTO 合同使用部门设置 (合同类型编号, 部门) VALUES ('HT02', '12');
INSERT INTO 合同信息 (合同类型) VALUES ('HT01');
