-- Supplier categories: goods, services, both, and one without flags.
INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES ('01', '建材供应', 1, 0);
INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES ('02', '清洁服务', 0, 1);
INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES ('03', '设备维保', 1, 1);
INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES ('04', '其他', NULL, NULL);
-- Suppliers: three live (one without category), one ended; a profile, services
-- (one of them ended) and departments served.
INSERT INTO 供方信息 (供应商编号, 供应商名称, 类别, 开始日期, 结束日期, 备注) VALUES ('GYS001', '华东建材有限公司', '01', '2020-01-01', NULL, '长期合作');
INSERT INTO 供方信息 (供应商编号, 供应商名称, 类别, 开始日期, 结束日期, 备注) VALUES ('GYS002', '洁净保洁服务公司', '02', '2021-03-15', NULL, NULL);
INSERT INTO 供方信息 (供应商编号, 供应商名称, 类别, 开始日期, 结束日期, 备注) VALUES ('GYS003', '老城设备维修部', '03', '2015-06-01', '2019-12-31', '已停止合作');
INSERT INTO 供方信息 (供应商编号, 供应商名称, 类别, 开始日期, 结束日期, 备注) VALUES ('GYS004', '零星采购点', NULL, '2022-01-01', NULL, NULL);
INSERT INTO 供方单位基本信息 (供应商编号, 中文名称, 英文名称, 公司所在地, 详细地址, 注册日期, 注册资金, 企业类型, 业务范围, 总经理, 联系人, 联系人电话, 公司电话, 传真, 开户行, 帐号, 备注) VALUES ('GYS001', '华东建材有限公司', 'East China Building Materials Co., Ltd.', '上海', '上海市浦东新区建材路88号', '2005-04-18', 5000000, '民营', '建筑材料批发零售', '王建国', '李明', '13800138000', '021-58880000', '021-58880001', '工商银行浦东支行', '1001234567890', NULL);
INSERT INTO 供方服务内容信息 (供应商编号, 服务内容, 开始日期, 结束日期, 备注) VALUES ('GYS001', '瓷砖供应', '2020-01-01', NULL, NULL);
INSERT INTO 供方服务内容信息 (供应商编号, 服务内容, 开始日期, 结束日期, 备注) VALUES ('GYS001', '防水材料', '2020-01-01', '2022-06-30', '改由他方供应');
INSERT INTO 供方服务内容信息 (供应商编号, 服务内容, 开始日期, 结束日期, 备注) VALUES ('GYS002', '日常保洁', '2021-03-15', NULL, '翠湖花园');
INSERT INTO 供方对应部门 (供应商编号, 职能部门编号) VALUES ('GYS001', '21');
INSERT INTO 供方对应部门 (供应商编号, 职能部门编号) VALUES ('GYS001', '22');
INSERT INTO 供方对应部门 (供应商编号, 职能部门编号) VALUES ('GYS002', '2101');
INSERT INTO 供方对应部门 (供应商编号, 职能部门编号) VALUES ('GYS003', '3');
