#pragma once
// Small building models written by the tests (ifc_rooms_test.cpp, the
// --list-rooms test): an IFC 4 model in millimetres with two storeys and
// four spaces (a rectangle profile, an L of a polyline, a room round a core,
// a rotated room with a curved bay), and an IFC 2x3 model in feet.
#include <QByteArray>

namespace ifc_test {

// 101 Office: 4 m x 3 m at (10, 5) m; its quantities: NetFloorArea 11.5 m²,
//   FinishCeilingHeight 2600 mm.
// 102 "Café, 'Blue'": an L, 18 m².
// 103: 10 m x 8 m at (20, 0) m round a 2 m x 2 m core, 76 m² (contained in
//   the ground floor, not aggregated).
// 201 Open Plan (First Floor): 4 m x 3 m and a half circle of 2 m radius,
//   12 + 2π m², turned a quarter at (30, 0) m: its local (4, 0) m is (30, 4) m.
inline QByteArray MillimetreModel(const QByteArray& extra = QByteArray())
{
    return QByteArray(R"(ISO-10303-21;
HEADER;
FILE_DESCRIPTION(('ViewDefinition [ReferenceView]'),'2;1');
FILE_NAME('rooms.ifc','2026-01-01T00:00:00',(''),(''),'','','');
FILE_SCHEMA(('IFC4'));
ENDSEC;
DATA;
#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);
#2=IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.);
#3=IFCUNITASSIGNMENT((#1,#2));
#4=IFCPROJECT('p',$,'Rooms',$,$,$,$,$,#3);
#10=IFCCARTESIANPOINT((0.,0.,0.));
#11=IFCAXIS2PLACEMENT3D(#10,$,$);
#12=IFCLOCALPLACEMENT($,#11);
#13=IFCBUILDING('b',$,'Building',$,$,#12,$,$,.ELEMENT.,$,$,$);
#14=IFCRELAGGREGATES('r1',$,$,$,#4,(#13));
#20=IFCBUILDINGSTOREY('s0',$,'Ground Floor',$,$,#21,$,$,.ELEMENT.,0.);
#21=IFCLOCALPLACEMENT(#12,#11);
#22=IFCCARTESIANPOINT((0.,0.,3000.));
#23=IFCAXIS2PLACEMENT3D(#22,$,$);
#24=IFCLOCALPLACEMENT(#12,#23);
#25=IFCBUILDINGSTOREY('s1',$,'First Floor',$,$,#24,$,$,.ELEMENT.,3000.);
#26=IFCRELAGGREGATES('r2',$,$,$,#13,(#20,#25));
/* 101: a rectangle of 4000 by 3000 about (2000,1500), placed at (10000,5000) */
#30=IFCCARTESIANPOINT((10000.,5000.,0.));
#31=IFCAXIS2PLACEMENT3D(#30,$,$);
#32=IFCLOCALPLACEMENT(#21,#31);
#33=IFCCARTESIANPOINT((2000.,1500.));
#34=IFCAXIS2PLACEMENT2D(#33,$);
#35=IFCRECTANGLEPROFILEDEF(.AREA.,$,#34,4000.,3000.);
#36=IFCDIRECTION((0.,0.,1.));
#37=IFCEXTRUDEDAREASOLID(#35,#11,#36,2700.);
#38=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#37));
#39=IFCPRODUCTDEFINITIONSHAPE($,$,(#38));
#40=IFCSPACE('sp1',$,'101',$,$,#32,#39,'Office',.ELEMENT.,.SPACE.,$);
#41=IFCQUANTITYAREA('NetFloorArea',$,$,11.5,$);
#42=IFCQUANTITYLENGTH('FinishCeilingHeight',$,$,2600.,$);
#43=IFCELEMENTQUANTITY('q1',$,'Qto_SpaceBaseQuantities',$,$,(#41,#42));
#44=IFCRELDEFINESBYPROPERTIES('d1',$,$,$,(#40),#43);
/* 102: an L of a polyline */
#45=IFCLOCALPLACEMENT(#21,#11);
#50=IFCCARTESIANPOINT((0.,0.));
#51=IFCCARTESIANPOINT((6000.,0.));
#52=IFCCARTESIANPOINT((6000.,2000.));
#53=IFCCARTESIANPOINT((2000.,2000.));
#54=IFCCARTESIANPOINT((2000.,5000.));
#55=IFCCARTESIANPOINT((0.,5000.));
#56=IFCPOLYLINE((#50,#51,#52,#53,#54,#55,#50));
#57=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'L',#56);
#58=IFCEXTRUDEDAREASOLID(#57,#11,#36,2700.);
#59=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#58));
#60=IFCPRODUCTDEFINITIONSHAPE($,$,(#59));
#61=IFCSPACE('sp2',$,'102',$,$,#45,#60,'Caf\X2\00E9\X0\, ''Blue''',.ELEMENT.,.SPACE.,$);
/* 103: round a core, indexed curves */
#70=IFCCARTESIANPOINTLIST2D(((0.,0.),(10000.,0.),(10000.,8000.),(0.,8000.)),$);
#71=IFCINDEXEDPOLYCURVE(#70,$,.F.);
#72=IFCCARTESIANPOINTLIST2D(((4000.,3000.),(6000.,3000.),(6000.,5000.),(4000.,5000.)));
#73=IFCINDEXEDPOLYCURVE(#72,(IFCLINEINDEX((1,2,3,4,1))),.F.);
#74=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#71,(#73));
#75=IFCCARTESIANPOINT((20000.,0.,0.));
#76=IFCAXIS2PLACEMENT3D(#75,$,$);
#77=IFCLOCALPLACEMENT(#21,#76);
#78=IFCEXTRUDEDAREASOLID(#74,$,#36,2700.);
#79=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#78));
#80=IFCPRODUCTDEFINITIONSHAPE($,$,(#79));
#81=IFCSPACE('sp3',$,'103',$,$,#77,#80,$,.ELEMENT.,.SPACE.,$);
#82=IFCRELCONTAINEDINSPATIALSTRUCTURE('c1',$,$,$,(#81),#20);
/* 201: a curved bay, turned a quarter */
#90=IFCCARTESIANPOINTLIST2D(((0.,0.),(4000.,0.),(4000.,3000.),(2000.,5000.),(0.,3000.)));
#91=IFCINDEXEDPOLYCURVE(#90,(IFCLINEINDEX((1,2,3)),IFCARCINDEX((3,4,5)),IFCLINEINDEX((5,1))),.F.);
#92=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#91);
#93=IFCCARTESIANPOINT((30000.,0.,0.));
#94=IFCDIRECTION((0.,1.,0.));
#95=IFCAXIS2PLACEMENT3D(#93,#36,#94);
#96=IFCLOCALPLACEMENT(#24,#95);
#97=IFCEXTRUDEDAREASOLID(#92,$,#36,2700.);
#98=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#97));
#99=IFCPRODUCTDEFINITIONSHAPE($,$,(#98));
#100=IFCSPACE('sp4',$,'201',$,$,#96,#99,'Open Plan',.ELEMENT.,.SPACE.,$);
#101=IFCRELAGGREGATES('r3',$,$,$,#20,(#40,#61));
#102=IFCRELAGGREGATES('r4',$,$,$,#25,(#100));
)") + extra + QByteArray("ENDSEC;\nEND-ISO-10303-21;\n");
}

// A1 Lobby on Level 1 (elevation 10 ft): 20 ft x 30 ft; BaseQuantities:
// GrossFloorArea 600 ft², FinishCeilingHeight 9 ft.
inline QByteArray FootModel()
{
    return QByteArray(R"(ISO-10303-21;
HEADER;
FILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');
FILE_NAME('feet.ifc','2026-01-01T00:00:00',(''),(''),'','','');
FILE_SCHEMA(('IFC2X3'));
ENDSEC;
DATA;
#1=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);
#2=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);
#3=IFCMEASUREWITHUNIT(IFCRATIOMEASURE(0.3048),#1);
#4=IFCCONVERSIONBASEDUNIT(#2,.LENGTHUNIT.,'FOOT',#3);
#5=IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.);
#6=IFCMEASUREWITHUNIT(IFCRATIOMEASURE(0.09290304),#5);
#7=IFCCONVERSIONBASEDUNIT(#2,.AREAUNIT.,'SQUARE FOOT',#6);
#8=IFCUNITASSIGNMENT((#4,#7));
#9=IFCPROJECT('p',$,'Feet',$,$,$,$,$,#8);
#10=IFCCARTESIANPOINT((0.,0.,0.));
#11=IFCAXIS2PLACEMENT3D(#10,$,$);
#12=IFCCARTESIANPOINT((0.,0.,10.));
#13=IFCAXIS2PLACEMENT3D(#12,$,$);
#14=IFCLOCALPLACEMENT($,#13);
#15=IFCBUILDINGSTOREY('s',$,'Level 1',$,$,#14,$,'Level 1',.ELEMENT.,10.);
#16=IFCLOCALPLACEMENT(#14,#11);
#17=IFCCARTESIANPOINT((10.,15.));
#18=IFCAXIS2PLACEMENT2D(#17,$);
#19=IFCRECTANGLEPROFILEDEF(.AREA.,$,#18,20.,30.);
#20=IFCDIRECTION((0.,0.,1.));
#21=IFCEXTRUDEDAREASOLID(#19,#11,#20,9.);
#22=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#21));
#23=IFCPRODUCTDEFINITIONSHAPE($,$,(#22));
#24=IFCSPACE('a',$,'A1',$,$,#16,#23,'Lobby',.ELEMENT.,.INTERNAL.,$);
#25=IFCRELAGGREGATES('r',$,$,$,#15,(#24));
#26=IFCQUANTITYAREA('GrossFloorArea',$,$,600.);
#27=IFCQUANTITYLENGTH('FinishCeilingHeight',$,$,9.);
#28=IFCELEMENTQUANTITY('q',$,'BaseQuantities',$,$,(#26,#27));
#29=IFCRELDEFINESBYPROPERTIES('d',$,$,$,(#24),#28);
ENDSEC;
END-ISO-10303-21;
)");
}

}  // namespace ifc_test
