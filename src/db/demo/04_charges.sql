-- Charge items of several classes and two deposit items.
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('01', '押金', '押金', '押金', '224102', '收据', 0, NULL, NULL, 1);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('02', '装修押金', '装修押金', '押金', '224102', '收据', 0, NULL, '按户收取', 1);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('10', '物业管理费', '物业费', '日常收费', '600101', '发票', 6, '22210102', NULL, 0);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('11', '停车费', '停车费', '停车收费', '600102', '发票', 9, '22210102', '月卡与临停', 0);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('12', '代收水费', '水费', '代收费', '224101', '收据', 0, NULL, NULL, 0);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('13', '装修管理费', '装修管理费', '装修收费', '600103', '发票', 6, '22210102', NULL, 0);
INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金) VALUES ('14', '有偿维修', '维修费', '其它', '600103', '发票', 3, NULL, NULL, 0);
