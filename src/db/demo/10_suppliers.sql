-- Supplier categories: goods, services, both, and one without flags.
INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES ('01', '建材供应', 1, 0);
INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES ('02', '清洁服务', 0, 1);
INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES ('03', '设备维保', 1, 1);
INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES ('04', '其他', NULL, NULL);
