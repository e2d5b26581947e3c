-- Demo adjustment categories and one adjustment path of the head office's
-- expense budget, with its two steps.
INSERT INTO 预算调整科目类别 (ID, 科目类别, 说明) VALUES (1, '费用类', '管理费用与销售费用的调整');
INSERT INTO 预算调整科目类别 (ID, 科目类别, 说明) VALUES (2, '收入类', NULL);
INSERT INTO 预算调整科目类别 (ID, 科目类别, 说明) VALUES (3, '成本类', '主营业务成本');
INSERT INTO 预算调整审批路径设置 (ID, 审批路径编号, 审批路径名称, 上限, 下限, 说明, 设置日期, 体系编号, 科目类别, 终止日期) VALUES (1, 'TZ01', '费用小额调整', 10000, 0, '一万元以内', '2025-01-05', 'YS01', '费用类', NULL);
INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('TZ01', 1, '11', 'G002');
INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('TZ01', 2, '1', 'G001');
