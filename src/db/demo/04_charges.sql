-- Charge items of several classes and two deposit items.
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('01', '押金', '押金', '押金', '224102', '收据', 0, NULL, NULL, 1);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('02', '装修押金', '装修押金', '押金', '224102', '收据', 0, NULL, '按户收取', 1);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('10', '物业管理费', '物业费', '日常收费', '600101', '发票', 6, '22210102', NULL, 0);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('11', '停车费', '停车费', '停车收费', '600102', '发票', 9, '22210102', '月卡与临停', 0);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('12', '代收水费', '水费', '代收费', '224101', '收据', 0, NULL, NULL, 0);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('13', '装修管理费', '装修管理费', '装修收费', '600103', '发票', 6, '22210102', NULL, 0);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('14', '有偿维修', '维修费', '其它', '600103', '发票', 3, NULL, NULL, 0);

-- Two payment methods (one with a fee), subjects of two items' receipt
-- natures, three bill types.
INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目, 备注) VALUES ('现金', 0, NULL, NULL, NULL);
INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目, 备注) VALUES ('POS机', 1, 0.006, '6603', '银行卡刷卡');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('10', '物业管理费', '收历年', '112201');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('10', '物业管理费', '收当年', '600101');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('10', '物业管理费', '预收明年', '2241');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('11', '停车费', '收当年', '600102');
INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 份数, 最大额, 说明, 类别, 行数, 无票据编号) VALUES ('01', '增值税普通发票', 0, 0, 50, 100000, '物业费开票', '发票', 8, 0);
INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 份数, 最大额, 说明, 类别, 行数, 无票据编号) VALUES ('02', '定额停车发票', 1, 10, 100, 10, NULL, '发票', 0, 0);
INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 份数, 最大额, 说明, 类别, 行数, 无票据编号) VALUES ('03', '押金收据', 0, 0, 50, 50000, '押金收取', '收据', 5, 1);
