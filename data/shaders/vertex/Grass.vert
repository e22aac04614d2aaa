// Grass: the blades of the animated grass horizon, swaying in the wind. A blade's root lies
// on the ground plane z = 0 and its tip at z = -10 times its height; the sway moves a point
// across the ground (x, y) in proportion to the square of its height above the root, so the
// root stays put and the tip swings most. Gusts travel across the field along x.
uniform float uCurrentTime;  // seconds, already scaled by the grass's speed

void main()
{
    vec4 p = gl_Vertex;
    float height = clamp(-p.z / 10.0, 0.0, 1.5);
    float phase = uCurrentTime * 6.2831853 + p.x * 0.08 + p.y * 0.05;
    float gust = 0.6 + 0.4 * sin(uCurrentTime * 1.7 + p.x * 0.02);
    float bend = height * height * gust;
    p.x += bend * 2.2 * sin(phase);
    p.y += bend * 0.8 * cos(phase * 0.7);
    gl_Position = gl_ModelViewProjectionMatrix * p;
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
