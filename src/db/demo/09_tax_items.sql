-- Tax-control items of the two live demo offices; 滨江大厦 books its parking
-- on its own subject and has no tax subject for repairs.
INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) VALUES ('01', '10', '600101', '22210102', '101', '物业管理服务', 6);
INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) VALUES ('01', '11', '600102', '22210102', '102', '停车服务', 9);
INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) VALUES ('01', '13', '600103', '22210102', '103', '装修管理服务', 6);
INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) VALUES ('02', '10', '600101', '22210102', '201', '物业服务费', 6);
INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) VALUES ('02', '11', '600102', NULL, '202', '停车费', 9);
INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) VALUES ('02', '14', NULL, NULL, '203', '维修服务', 3);
